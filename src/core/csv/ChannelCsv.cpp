/*
 * Exports the image's programmed channels as CSV text in a fixed column layout that other radio
 * programs read, and imports such text back into numbered channels. Export runs
 * programmedChannels, then channelsToCsv, which asks rowValues for a map keyed by column name and
 * leaves any column the map lacks empty. Import goes through readChannelList, turns row reasons
 * and notes into report text, places the rows and sorts them by number. replaceChannels then
 * writes the result, clearing every channel first.
 */
#include "core/csv/ChannelCsv.h"

#include "core/codec/Numbers.h"
#include "core/csv/ChannelList.h"
#include "core/csv/ChannelListChoice.h"
#include "core/csv/CsvText.h"
#include "core/model/RadioMemory.h"
#include "core/text/Catalogue.h"

#include <algorithm>
#include <map>

namespace r526 {

namespace {

// The radio's power levels as the watts that other programs' Power column takes; import counts
// anything above 2 W as High.
constexpr std::string_view HighPowerWatts = "5.0W";
constexpr std::string_view LowPowerWatts = "1.0W";

// "440.125000": MHz with six decimals.
std::string mhzText(TenHertz value) {
    // The fraction is the remainder in 10 Hz units times ten, zero-padded to six digits: 44012500
    // gives 440 and "125000", hence "440.125000".
    std::string fraction = std::to_string((value % 100000) * 10);
    fraction.insert(0, 6 - fraction.size(), '0');
    return std::to_string(value / 100000) + "." + fraction;
}

std::string ctcssText(const Tone& tone) {
    return formatFixed(tone.tenthsHz() / 10.0, 1);
}

char polarityLetter(const Tone& tone) {
    return tone.inverted() ? 'R' : 'N';
}

// The coarsest tuning step that all frequencies of the channel lie on.
std::string stepText(const Channel& channel) {
    // Expects a receive frequency; a missing transmit side does not restrict the step. 1250 units
    // is 12.5 kHz and 625 is 6.25 kHz: 44012500 lies on 1250, while 44000625 lies only on 625.
    const auto onStep = [&](TenHertz step) {
        return *channel.receive % step == 0 && (!channel.transmit || *channel.transmit % step == 0);
    };
    if (onStep(1250))
        return "12.5";
    if (onStep(625))
        return "6.25";
    return "5.0";
}

std::map<std::string, std::string> rowValues(const NumberedChannel& numbered) {
    const Channel& channel = numbered.channel;
    // Starts from the columns' neutral values, so a row with no duplex or tone keeps them.
    std::map<std::string, std::string> values{
        {"Location", std::to_string(numbered.number)},
        {"Frequency", mhzText(*channel.receive)},
        {"Duplex", ""},
        {"Offset", mhzText(0)},
        {"Tone", ""},
        {"rToneFreq", std::string(DefaultCtcss)},
        {"cToneFreq", std::string(DefaultCtcss)},
        {"DtcsCode", std::string(DefaultDcs)},
        {"DtcsPolarity", std::string(DefaultPolarity)},
        {"RxDtcsCode", std::string(DefaultDcs)},
        {"CrossMode", std::string(DefaultCrossMode)},
        {"Mode", channel.bandwidth == Bandwidth::Wide ? "FM" : "NFM"},
        {"TStep", stepText(channel)},
        {"Power", std::string(channel.power == Power::High ? HighPowerWatts : LowPowerWatts)},
    };

    // Equal frequencies keep Duplex empty and Offset at zero. Example: receive 440.125 and
    // transmit 445.125 give "+" and offset "5.000000".
    if (!channel.transmit) {
        values["Duplex"] = "off";
    } else if (*channel.transmit > *channel.receive) {
        values["Duplex"] = "+";
        values["Offset"] = mhzText(*channel.transmit - *channel.receive);
    } else if (*channel.transmit < *channel.receive) {
        values["Duplex"] = "-";
        values["Offset"] = mhzText(*channel.receive - *channel.transmit);
    }

    // The plainest tone mode that says the channel exactly.
    const Tone& tx = channel.transmit ? channel.encode : Tone();
    const Tone& rx = channel.decode;
    using Kind = Tone::Kind;
    const auto polarity = [](const Tone& t, const Tone& r) {
        return std::string{polarityLetter(t), polarityLetter(r)};
    };
    // With no tone either way, the defaults already describe the row.
    if (tx.isNone() && rx.isNone())
        return values;
    if (tx.kind() == Kind::Ctcss && rx.isNone()) {
        values["Tone"] = "Tone";
        values["rToneFreq"] = ctcssText(tx);
    } else if (tx.kind() == Kind::Ctcss && tx == rx) {
        values["Tone"] = "TSQL";
        values["cToneFreq"] = ctcssText(tx);
    } else if (tx.kind() == Kind::Dcs && rx.kind() == Kind::Dcs && tx.dcsCode() == rx.dcsCode()) {
        values["Tone"] = "DTCS";
        values["DtcsCode"] = dcsCodeDigits(tx.dcsCode());
        values["RxDtcsCode"] = dcsCodeDigits(rx.dcsCode());
        values["DtcsPolarity"] = polarity(tx, rx);
    } else {
        // A squelch tone without a transmit tone is a cross mode too ("->Tone"): TSQL-R and
        // DTCS-R mean reverse squelch (open while the tone is absent) to other programs.
        const auto side = [](const Tone& t) {
            return t.isNone() ? "" : (t.kind() == Kind::Dcs ? "DTCS" : "Tone");
        };
        // Example: no transmit tone and a 67.0 decode tone give "->Tone" with cToneFreq "67.0";
        // DCS 023 out and CTCSS 88.5 in give "DTCS->Tone".
        values["Tone"] = "Cross";
        values["CrossMode"] = std::string(side(tx)) + "->" + side(rx);
        if (tx.kind() == Kind::Ctcss)
            values["rToneFreq"] = ctcssText(tx);
        if (tx.kind() == Kind::Dcs)
            values["DtcsCode"] = dcsCodeDigits(tx.dcsCode());
        if (rx.kind() == Kind::Ctcss)
            values["cToneFreq"] = ctcssText(rx);
        if (rx.kind() == Kind::Dcs)
            values["RxDtcsCode"] = dcsCodeDigits(rx.dcsCode());
        values["DtcsPolarity"] = polarity(tx, rx);
    }
    return values;
}

} // namespace

const std::vector<std::string>& ChannelCsvColumns() {
    static const std::vector<std::string> columns{
        "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
        "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
        "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
    return columns;
}

std::string channelsToCsv(const std::vector<NumberedChannel>& channels) {
    // Header first, then one line per channel in column order; columns rowValues never fills
    // (Name, Skip, Comment and the call-sign columns) stay empty.
    std::string text = csvLine(ChannelCsvColumns());
    for (const NumberedChannel& numbered : channels) {
        const auto values = rowValues(numbered);
        std::vector<std::string> fields;
        for (const std::string& column : ChannelCsvColumns()) {
            const auto found = values.find(column);
            fields.push_back(found == values.end() ? std::string() : found->second);
        }
        text += csvLine(fields);
    }
    return text;
}

std::vector<NumberedChannel> programmedChannels(const DataImage& image) {
    const RadioMemoryView memory(image);
    std::vector<NumberedChannel> channels;
    // Numbers follow the channel positions 1 to ChannelCount and only channels whose present()
    // holds are kept, so gaps show in Location.
    for (int n = 1; n <= RadioMemoryView::ChannelCount; ++n) {
        const Channel channel = memory.channel(n);
        if (channel.present())
            channels.push_back({n, channel});
    }
    return channels;
}

ChannelCsvImport channelsFromCsv(std::string_view text, BandEdges band, Language language) {
    const ChannelList list = readChannelList(text, band, language);
    ChannelCsvImport report;
    report.problems = list.problems;
    // A list that failed to read returns only its own problems, with no rows examined.
    if (!list.ok())
        return report;

    ChannelListChoice choice;
    // Every row is chosen in file order; its reasons become problems and its notes become notes,
    // each worded by rowReasonText or rowNoteText.
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const ChannelListRow& row = list.rows[i];
        for (const std::string& reason : row.reasons)
            report.problems.push_back(rowReasonText(list, row, reason));
        for (const std::string& note : row.notes)
            report.notes.push_back(rowNoteText(list, row, note));
        choice.rows.push_back(i);
    }
    // More rows than the radio has channels is reported as a problem carrying the row count.
    if (list.rows.size() > static_cast<std::size_t>(RadioMemoryView::ChannelCount))
        report.problems.push_back(
            r526::text(Text::CsvTooManyRows, language, {std::to_string(list.rows.size())}));
    if (!placedByLocation(list, choice.rows))
        report.notes.push_back(r526::text(Text::CsvFileOrder, language, {std::to_string(list.rows.size())}));
    // List-wide notes follow the row notes.
    report.notes.insert(report.notes.end(), list.notes.begin(), list.notes.end());

    // Channels are placed only when the report is ok, then sorted by channel number.
    if (report.ok()) {
        report.channels = placeRows(list, choice);
        std::sort(report.channels.begin(), report.channels.end(),
                  [](const NumberedChannel& a, const NumberedChannel& b) { return a.number < b.number; });
    }
    return report;
}

void replaceChannels(DataImage& image, const std::vector<NumberedChannel>& channels) {
    RadioMemory memory(image);
    // Clearing all channels first leaves every number absent from the list empty.
    for (int n = 1; n <= RadioMemory::ChannelCount; ++n)
        memory.clearChannel(n);
    for (const NumberedChannel& numbered : channels)
        memory.setChannel(numbered.number, numbered.channel);
}

} // namespace r526
