#include "core/app/Settings.h"

#include "core/model/RadioMemory.h"

#include <array>

namespace r526 {

namespace {

// One remembered value: its name, first-run default, and where it lives in the working state.
struct SettingValue {
    const char* name;
    std::uint8_t defaultValue;
    void (*assign)(AppState&, std::uint8_t);
    std::uint8_t (*current)(const AppState&);
};

std::uint8_t bandByte(const AppState& s, int index) {
    return RadioMemoryView(s.image).bandBytes()[static_cast<std::size_t>(index)];
}

void setBandByte(AppState& s, int index, std::uint8_t value) {
    RadioMemory memory(s.image);
    auto bytes = memory.bandBytes();
    bytes[static_cast<std::size_t>(index)] = value;
    memory.setBandBytes(bytes);
}

// Store order. The band is remembered as the three raw band bytes of the image.
constexpr std::array<SettingValue, 5> Values{{
    {"FreqR1", 64, [](AppState& s, std::uint8_t v) { setBandByte(s, 0, v); },
     [](const AppState& s) { return bandByte(s, 0); }},
    {"FreqR2", 71, [](AppState& s, std::uint8_t v) { setBandByte(s, 1, v); },
     [](const AppState& s) { return bandByte(s, 1); }},
    {"FreqR3", 0, [](AppState& s, std::uint8_t v) { setBandByte(s, 2, v); },
     [](const AppState& s) { return bandByte(s, 2); }},
    {"ComPort", 1, [](AppState& s, std::uint8_t v) { s.comPort = v; },
     [](const AppState& s) { return s.comPort; }},
    {"Language", 0,
     [](AppState& s, std::uint8_t v) { s.language = v == 1 ? Language::Chinese : Language::English; },
     [](const AppState& s) { return static_cast<std::uint8_t>(s.language == Language::Chinese ? 1 : 0); }},
}};

} // namespace

void loadSettings(SettingsBackend& backend, AppState& state) {
    if (!backend.exists()) {
        backend.create();
        std::vector<std::pair<std::string, std::uint32_t>> defaults;
        for (const SettingValue& value : Values) {
            value.assign(state, value.defaultValue);
            defaults.emplace_back(value.name, value.defaultValue);
        }
        backend.writeAll(defaults);
        return;
    }

    // Each value stands on its own: one that is missing, unreadable or not a byte (only bytes are
    // ever stored, any other number came from outside) takes its own default.
    for (const SettingValue& value : Values) {
        const auto stored = backend.read(value.name);
        const bool isByte = stored && *stored >= 0 && *stored <= 255;
        value.assign(state, isByte ? static_cast<std::uint8_t>(*stored) : value.defaultValue);
    }
}

std::string settingsResetText(const std::string& keptFile, Language language) {
    return language == Language::Chinese
               ? "无法读取设置文件，设置已恢复为默认值。原文件已保存为 " + keptFile + "。"
               : "The settings file could not be read, so the settings were reset to their defaults. The old "
                 "file was kept as " +
                     keptFile + ".";
}

void storeSettings(SettingsBackend& backend, const AppState& state) {
    if (!backend.exists())
        backend.create();
    std::vector<std::pair<std::string, std::uint32_t>> values;
    for (const SettingValue& value : Values)
        values.emplace_back(value.name, value.current(state));
    backend.writeAll(values);
}

} // namespace r526
