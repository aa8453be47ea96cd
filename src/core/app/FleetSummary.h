#pragma once

#include "core/app/FleetTally.h"
#include "core/text/Language.h"

#include <string>

namespace r526 {

// "3 written and verified, 1 already held this data, 1 cancelled, 1 failed" in `language`: written
// and verified, and failed, always; the other counts when there are any.
std::string fleetSummary(const FleetTally& tally, Language language);

// "3 read, 1 failed" (", 2 running" while radios run) in `language`.
std::string fleetReadSummary(int read, int failed, int running, Language language);

} // namespace r526
