/*
 * Chooses which rows of a parsed channel list go into the radio's channels and writes them into a
 * copy of a memory image. rowsThatFit and defaultRows give the starting selection, and
 * choiceProblem checks a choice before it is used. placeRows and imageWithChoice expect a choice
 * that choiceProblem accepted. A set first channel places the rows one after another from that
 * channel and keeps the other channels. Without one, the rows go to their own locations when those
 * are usable, and every other channel is cleared.
 */
#include "core/csv/ChannelListChoice.h"

#include "core/model/RadioMemory.h"
#include "core/text/Catalogue.h"

#include <set>

namespace r526 {

namespace {
constexpr int ChannelCount = RadioMemoryView::ChannelCount;
} // namespace

std::vector<std::size_t> rowsThatFit(const ChannelList& list) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        if (list.rows[i].fits())
            rows.push_back(i);
    }
    return rows;
}

std::vector<std::size_t> defaultRows(const ChannelList& list) {
    std::vector<std::size_t> rows = rowsThatFit(list);
    // Extra fitting rows are dropped from the end, so with 20 fitting rows and 16 channels the
    // first 16 in file order remain.
    if (rows.size() > static_cast<std::size_t>(ChannelCount))
        rows.resize(ChannelCount);
    return rows;
}

bool placedByLocation(const ChannelList& list, const std::vector<std::size_t>& rows) {
    std::set<int> distinct;
    for (const std::size_t i : rows) {
        const std::optional<int> location = list.rows[i].location;
        // Fails on a missing location, one outside 1..ChannelCount, or a repeated one, which is
        // caught when the set insert reports no insertion; an empty row list passes.
        if (!location || *location < 1 || *location > ChannelCount || !distinct.insert(*location).second)
            return false;
    }
    return true;
}

std::optional<std::string> choiceProblem(const ChannelList& list, const ChannelListChoice& choice) {
    const Language language = list.language;
    // Unfit rows are checked first, so a chosen row that does not fit is reported with its first
    // reason even when the choice also has too many rows.
    for (const std::size_t i : choice.rows) {
        const ChannelListRow& row = list.rows[i];
        if (!row.fits())
            return rowReasonText(list, row, row.reasons.front());
    }
    if (choice.rows.empty())
        return std::string(r526::text(Text::CsvNothingChosen, language));
    const int count = static_cast<int>(choice.rows.size());
    if (count > ChannelCount)
        return r526::text(Text::CsvTooManyChosen, language, {std::to_string(count)});
    // With 16 channels, first channel 14 and 4 rows end at 17, so the message gets "14", "4" and
    // "17".
    if (choice.firstChannel && *choice.firstChannel + count - 1 > ChannelCount) {
        const std::string first = std::to_string(*choice.firstChannel);
        return text(Text::CsvPastLastChannel, language,
                    {first, std::to_string(count), std::to_string(*choice.firstChannel + count - 1)});
    }
    return std::nullopt;
}

std::vector<NumberedChannel> placeRows(const ChannelList& list, const ChannelListChoice& choice) {
    // A set first channel always wins, even when the rows have usable locations.
    const bool byLocation = !choice.firstChannel && placedByLocation(list, choice.rows);
    const int first = choice.firstChannel.value_or(1);
    std::vector<NumberedChannel> placed;
    for (const std::size_t i : choice.rows) {
        const ChannelListRow& row = list.rows[i];
        // The consecutive number counts rows already placed, so with first channel 5 the third row
        // goes to 7.
        const int number = byLocation ? *row.location : first + static_cast<int>(placed.size());
        placed.push_back({number, *row.channel});
    }
    return placed;
}

DataImage imageWithChoice(const DataImage& image, const ChannelList& list, const ChannelListChoice& choice) {
    // The caller's image is not changed; edits go into this copy, which is returned.
    DataImage result = image;
    RadioMemory memory(result);
    // Clearing happens only without a first channel, so channels not taken by a chosen row end up
    // empty.
    if (!choice.firstChannel) {
        for (int n = 1; n <= ChannelCount; ++n)
            memory.clearChannel(n);
    }
    for (const NumberedChannel& numbered : placeRows(list, choice))
        memory.setChannel(numbered.number, numbered.channel);
    return result;
}

} // namespace r526
