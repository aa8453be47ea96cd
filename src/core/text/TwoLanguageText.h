#pragma once

#include "core/text/Language.h"

#include <string_view>

namespace r526 {

// One text the program adds beside the string table, in both interface languages. Each group of
// such texts (safe writes, several radios, channel lists, ...) keeps a table of these under an
// enum of its own, so that a call site names the text it shows.
template <typename Id> struct TwoLanguageText {
    Id id;
    std::string_view english;
    std::string_view chinese;
};

// The text of `id` in the chosen language; empty when the table does not hold it.
template <typename Table, typename Id>
constexpr std::string_view lookUpText(const Table& table, Id id, Language language) {
    for (const auto& entry : table) {
        if (entry.id == id)
            return language == Language::Chinese ? entry.chinese : entry.english;
    }
    return {};
}

} // namespace r526
