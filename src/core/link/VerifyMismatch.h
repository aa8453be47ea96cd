#pragma once

#include "core/text/Language.h"

#include <string>
#include <vector>

namespace r526 {

// "The radio holds different data at N places: 0x012, 0x1A4, ..." (the first 16 addresses).
std::string verifyMismatchMessage(const std::vector<int>& addresses, Language language);

} // namespace r526
