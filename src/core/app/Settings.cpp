#include "core/app/Settings.h"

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

// Store order. The band is remembered as the three raw band bytes of the image.
constexpr std::array<SettingValue, 5> Values{{
    {"FreqR1", 64, [](AppState& s, std::uint8_t v) { s.image[0x3E5] = v; },
     [](const AppState& s) { return s.image[0x3E5]; }},
    {"FreqR2", 71, [](AppState& s, std::uint8_t v) { s.image[0x3E6] = v; },
     [](const AppState& s) { return s.image[0x3E6]; }},
    {"FreqR3", 0, [](AppState& s, std::uint8_t v) { s.image[0x3E7] = v; },
     [](const AppState& s) { return s.image[0x3E7]; }},
    {"ComPort", 1, [](AppState& s, std::uint8_t v) { s.comPort = v; },
     [](const AppState& s) { return s.comPort; }},
    {"Language", 0, [](AppState& s, std::uint8_t v) { s.chinese = v == 1; },
     [](const AppState& s) { return static_cast<std::uint8_t>(s.chinese ? 1 : 0); }},
}};

} // namespace

void loadSettings(SettingsBackend& backend, AppState& state) {
    if (!backend.exists()) {
        backend.create();
        for (const SettingValue& value : Values) {
            value.assign(state, value.defaultValue);
            backend.write(value.name, value.defaultValue);
        }
        return;
    }

    // One buffer serves every read: a value missing from the store takes the number read before it.
    std::int64_t buffer = 0;
    for (const SettingValue& value : Values) {
        if (const auto stored = backend.read(value.name))
            buffer = *stored;
        // Only bytes are ever stored; any other number came from outside and falls back to the default.
        const bool isByte = buffer >= 0 && buffer <= 255;
        value.assign(state, isByte ? static_cast<std::uint8_t>(buffer) : value.defaultValue);
    }
}

void storeSettings(SettingsBackend& backend, const AppState& state) {
    if (!backend.exists())
        backend.create();
    for (const SettingValue& value : Values)
        backend.write(value.name, value.current(state));
}

} // namespace r526
