/*
 * Builds the one-line summaries of a several-radio run from counts, in the chosen language, by
 * joining catalogue texts that are each filled with a count.
 */
#include "core/app/FleetSummary.h"

#include "core/text/Catalogue.h"

namespace r526 {

std::string fleetSummary(const FleetTally& tally, Language language) {
    struct Part {
        int count;
        bool always;
        Text words;
    };
    // The array order fixes the order in the line. Written-and-verified and failed always appear,
    // even at 0; the rest only when non-zero. For example, the tally {3,0,1,0,1,0} gives three
    // parts: 3 written and verified, 1 already held, 1 failed.
    const Part parts[] = {
        {tally.writtenAndVerified, true, Text::FleetSummaryWrittenAndVerified},
        {tally.writtenNotVerified, false, Text::FleetSummaryWrittenNotVerified},
        {tally.alreadyHeld, false, Text::FleetSummaryAlreadyHeld},
        {tally.cancelled, false, Text::FleetSummaryCancelled},
        {tally.failed, true, Text::FleetSummaryFailed},
        {tally.running, false, Text::FleetSummaryRunning},
    };
    std::string summary;
    for (const Part& part : parts) {
        if (part.count == 0 && !part.always)
            continue;
        // The separator goes only between parts, so the line never starts with one.
        if (!summary.empty())
            summary += r526::text(Text::FleetSummarySeparator, language);
        summary += r526::text(part.words, language, {std::to_string(part.count)});
    }
    return summary;
}

std::string fleetReadSummary(int read, int failed, int running, Language language) {
    std::string summary =
        r526::text(Text::FleetReadSummary, language, {std::to_string(read), std::to_string(failed)});
    // The running count is appended only while radios still run.
    if (running > 0)
        summary += r526::text(Text::FleetReadSummaryRunning, language, {std::to_string(running)});
    return summary;
}

} // namespace r526
