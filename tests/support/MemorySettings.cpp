/*
 * Keeps settings in a map: read looks a name up, write stores a value and logs its name, preset
 * stores a value silently.
 */
#include "MemorySettings.h"

namespace r526 {

bool MemorySettings::exists() const {
    return created;
}

void MemorySettings::create() {
    created = true;
}

std::optional<std::int64_t> MemorySettings::read(const std::string& name) const {
    const auto it = values.find(name);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

void MemorySettings::write(const std::string& name, std::uint32_t value) {
    values[name] = value;
    // A name is appended on each write, so writing it twice lists it twice.
    writeOrder.push_back(name);
}

void MemorySettings::preset(const std::string& name, std::int64_t value) {
    created = true;
    values[name] = value;
}

} // namespace r526
