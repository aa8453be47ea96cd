#pragma once

// Texts of the browser edition that the program's string tables do not hold, each in both interface
// languages and found by its name ("NoWebSerial", "PasteDone", ...). {1}, {2}, ... stand for the
// arguments, filled in by the page.

#include "core/text/Language.h"

#include <string_view>
#include <utility>
#include <vector>

namespace r526::web {

// Every text of the page with its name, in the given language.
std::vector<std::pair<std::string_view, std::string_view>> webTexts(Language language);

} // namespace r526::web
