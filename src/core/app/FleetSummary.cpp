#include "core/app/FleetSummary.h"

#include "core/text/Catalogue.h"

namespace r526 {

std::string fleetSummary(int written, int failed, int running, Language language) {
    std::string summary =
        r526::text(Text::FleetSummary, language, {std::to_string(written), std::to_string(failed)});
    if (running > 0)
        summary += r526::text(Text::FleetSummaryRunning, language, {std::to_string(running)});
    return summary;
}

} // namespace r526
