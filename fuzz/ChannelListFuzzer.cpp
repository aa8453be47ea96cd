// Fuzz target for reading a channel list, from a file or pasted from the clipboard: arbitrary text
// through the row-by-row reader, the chooser's default choice and the all-or-nothing import.
// Input: a flags byte (language, band), then the text. Besides the sanitizers' checks it asserts:
//   - the text is either refused as a whole with problems, or gives rows, each of which either
//     fits (a channel, no reasons) or does not (reasons, no channel);
//   - no message carries a control character raw;
//   - a list accepted whole gives 1-16 channels on distinct channels 1-16, and its export reads
//     back to the very same channels;
//   - the rows the chooser checks at first can be imported, and the image they make exports and
//     reads back to the same channels.

#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/csv/ChannelList.h"
#include "core/csv/ChannelListChoice.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void requireShown(const std::vector<std::string>& messages) {
    for (const std::string& message : messages) {
        for (const char c : message) {
            const auto byte = static_cast<unsigned char>(c);
            require(byte >= 0x20 && byte != 0x7F, "messages carry no raw control characters");
        }
    }
}

// Export, then import into the same band: the same channels on the same numbers.
void requireRoundTrip(const std::vector<r526::NumberedChannel>& channels, r526::BandEdges band) {
    const r526::ChannelCsvImport again = r526::channelsFromCsv(r526::channelsToCsv(channels), band);
    require(again.ok(), "an exported list is accepted again");
    require(again.channels == channels, "an exported list reads back to the same channels");
}

void checkRows(const r526::ChannelList& list) {
    requireShown(list.problems);
    requireShown(list.notes);
    require(list.ok() == !list.rows.empty(), "a list is refused as a whole or gives rows");
    for (const r526::ChannelListRow& row : list.rows) {
        require(row.fits() == row.reasons.empty(), "a row fits exactly when nothing is wrong with it");
        requireShown(row.reasons);
        requireShown(row.notes);
        requireShown({row.name, row.frequencyText});
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const r526::Language language = (data[0] & 1) != 0 ? r526::Language::Chinese : r526::Language::English;
    constexpr r526::BandEdges Bands[] = {{400, 470}, {136, 174}, {350, 390}, {450, 520}};
    const r526::BandEdges band = Bands[(data[0] >> 1) % 4];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const r526::ChannelList list = r526::readChannelList(text, band, language);
    checkRows(list);

    const r526::ChannelCsvImport whole = r526::channelsFromCsv(text, band, language);
    requireShown(whole.problems);
    requireShown(whole.notes);
    if (whole.ok()) {
        require(!whole.channels.empty() && whole.channels.size() <= 16, "an accepted list has 1-16 channels");
        std::set<int> numbers;
        for (const r526::NumberedChannel& numbered : whole.channels)
            require(numbered.number >= 1 && numbered.number <= 16 && numbers.insert(numbered.number).second,
                    "accepted channels go to distinct channels 1-16");
        requireRoundTrip(whole.channels, band);
    }

    const r526::ChannelListChoice choice{r526::defaultRows(list), std::nullopt};
    if (choice.rows.empty()) {
        return 0;
    }
    require(!r526::choiceProblem(list, choice), "the rows checked at first can be imported");
    r526::AppState state;
    state.bandLowMHz = static_cast<std::int16_t>(band.lowMHz);
    state.bandHighMHz = static_cast<std::int16_t>(band.highMHz);
    r526::fillNewImage(state);
    const r526::DataImage image = r526::imageWithChoice(state.image, list, choice);
    const std::vector<r526::NumberedChannel> programmed = r526::programmedChannels(image);
    require(programmed.size() == choice.rows.size(), "every chosen row becomes a channel");
    requireRoundTrip(programmed, band);
    return 0;
}
