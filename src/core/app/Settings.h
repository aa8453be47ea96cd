#pragma once

#include "core/app/AppState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace r526 {

// The program's persistent key-value store (a registry key or a settings file in the GUI).
class SettingsBackend {
  public:
    virtual ~SettingsBackend() = default;
    // True when the program's settings key exists.
    virtual bool exists() const = 0;
    // Creates the (empty) settings key.
    virtual void create() = 0;
    // The stored number, or nothing when the value is missing or unreadable.
    virtual std::optional<std::int64_t> read(const std::string& name) const = 0;
    virtual void write(const std::string& name, std::uint32_t value) = 0;
    // Stores the values together: a store kept in a file writes them in one go.
    virtual void writeAll(const std::vector<std::pair<std::string, std::uint32_t>>& values) {
        for (const auto& [name, value] : values)
            write(name, value);
    }
    // Where a store that could not be parsed was moved aside when it was opened (the program then
    // starts with the defaults and tells the user once); nothing when the store was sound.
    virtual std::optional<std::string> setAsideFile() const { return std::nullopt; }
};

// Loads the remembered settings into the state; on the first run creates the key with defaults.
void loadSettings(SettingsBackend& backend, AppState& state);

// Stores the settings to remember from the state.
void storeSettings(SettingsBackend& backend, const AppState& state);

// Told once when a settings store that could not be read was moved aside to keptFile and the
// settings were started afresh with their defaults.
std::string settingsResetText(const std::string& keptFile, Language language);

} // namespace r526
