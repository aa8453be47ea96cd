#pragma once

#include "core/text/Language.h"

#include <string>

namespace r526 {

// "3 written and verified, 1 failed" (", 2 running" while radios run) in `language`.
std::string fleetSummary(int written, int failed, int running, Language language);

} // namespace r526
