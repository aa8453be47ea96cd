#pragma once

#include "core/app/AppState.h"

#include <string>
#include <string_view>

namespace r526 {

// The main window title, e.g. "R-526[400 - 470 MHz] [FileName: x.dat]".
std::string mainTitle(const AppState& state);

// The part of a path after the last separator ("/" everywhere; "\" too on Windows builds).
std::string displayFileName(std::string_view path);

} // namespace r526
