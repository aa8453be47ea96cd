#pragma once

#include "core/app/Settings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace r526 {

// Settings kept in memory, recording the order in which values were written.
class MemorySettings : public SettingsBackend {
  public:
    bool exists() const override;
    void create() override;
    std::optional<std::int64_t> read(const std::string& name) const override;
    void write(const std::string& name, std::uint32_t value) override;

    // Puts a raw value in place as if stored earlier (creates the key); any number may be stored.
    void preset(const std::string& name, std::int64_t value);

    bool created = false;
    std::map<std::string, std::int64_t> values;
    std::vector<std::string> writeOrder;
};

} // namespace r526
