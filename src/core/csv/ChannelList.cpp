/*
 * Turns comma- or tab-separated text into a list of rows, each judged on its own as a channel this
 * radio can or cannot take. readChannelList parses the text and drops blank records. It then
 * decides whether the first record is a header or already channel data, maps lower-cased header
 * names to field positions, and hands each record to a RowReader. RowReader reads cells by column
 * name into a Channel, appends each reason a value cannot be taken, and sets the row's channel
 * only when there is none. Its steps run in a fixed order: receive before transmit, because
 * offsets are added to the receive frequency, and transmit before tones, because a receive-only
 * channel loses its transmit tone.
 */
#include "core/csv/ChannelList.h"

#include "core/codec/Numbers.h"
#include "core/csv/ChannelCsv.h"
#include "core/csv/CsvText.h"
#include "core/model/FrequencyEntry.h"
#include "core/text/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

namespace r526 {

namespace {

// A wattage above this counts as high power; export writes 5.0W for High and 1.0W for Low.
constexpr double HighPowerAboveWatts = 2.0;

// Columns that import takes, in lower case. TStep follows from the frequencies, so it is not
// reported as left out either.
const std::set<std::string> TakenColumns{"location",  "frequency", "duplex",   "offset",       "tone",
                                         "rtonefreq", "ctonefreq", "dtcscode", "dtcspolarity", "rxdtcscode",
                                         "crossmode", "mode",      "power",    "tstep"};

// Lower-cases byte by byte; the cast to unsigned char keeps bytes above 127 from reaching
// std::tolower as negative values. Column names, Duplex and Power are matched through it, so their
// case in the text does not matter.
std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// Strips only spaces and tabs from both ends; a cell of blanks alone becomes empty and so counts
// as missing. "  5 \t" gives "5".
std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// True for digits with at most one point and at least one digit: "446", ".5" and "5." pass, while
// "", ".", "-5", "1e3" and "1.2.3" do not. Signs and exponents therefore never reach the number
// parsers.
bool isDecimal(std::string_view text) {
    bool digits = false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            digits = true;
        else
            return false;
    }
    return digits;
}

// A record whose fields are all blank, or that has no fields at all, counts as empty.
bool isEmptyRow(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return trim(field).empty(); });
}

// Reads one row of the list into its channel; every value that cannot be taken adds a reason.
class RowReader {
  public:
    // Keeps references to the record, the column map and the row it fills, so all three must
    // outlive it; readChannelList builds it as a temporary for a single read() call.
    RowReader(const CsvRecord& record, const std::map<std::string, std::size_t>& columns, BandEdges band,
              Language language, ChannelListRow& row)
        : record_(record), columns_(columns), band_(band), language_(language), row_(row) {}

    // The cell's text without surrounding blanks; nothing when the column is missing or the cell empty.
    std::optional<std::string> cell(const std::string& column) const {
        // Looks names up lower-cased, matching the keys that readChannelList stores, so
        // "Frequency" finds a header written "FREQUENCY". A row shorter than the header has no
        // cell for its later columns.
        const auto found = columns_.find(lower(column));
        if (found == columns_.end() || found->second >= record_.fields.size())
            return std::nullopt;
        std::string value = trim(record_.fields[found->second]);
        return value.empty() ? std::nullopt : std::optional(value);
    }

    std::string cellOr(const std::string& column, std::string_view fallback) const {
        return cell(column).value_or(std::string(fallback));
    }

    void read() {
        // Line, name, frequency text and location are set before any check, so a row that fails
        // still shows what it held.
        row_.line = record_.line;
        row_.name = escapeControls(cellOr("Name", ""));
        row_.frequencyText = escapeControls(cellOr("Frequency", ""));
        row_.location = location();
        Channel channel;
        const auto frequency = cell("Frequency");
        // Without a frequency nothing else is read, so the row carries this one reason only.
        if (!frequency) {
            fail("Frequency", "", say(Text::CsvEmptyFrequency));
            return;
        }
        channel.receive =
            frequencyIn("Frequency", *frequency, *frequency, say(Text::CsvOutsideBand, {bandText()}));
        readTransmit(channel);
        readTones(channel);
        readMode(channel);
        readPower(channel);
        // Stores the channel only when the receive frequency was taken and no step called fail;
        // notes are kept either way.
        if (channel.receive && !failed_)
            row_.channel = channel;
    }

  private:
    std::string say(Text id, std::initializer_list<std::string_view> arguments = {}) const {
        return r526::text(id, language_, arguments);
    }

    std::optional<int> location() const {
        const auto text = cell("Location");
        // Only one to three digits count: "016" gives 16, while "-1", "1.0" or "1000" give no
        // location. The length limit also keeps std::stoi in range.
        if (!text || text->size() > 3 ||
            !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(*text);
    }

    // A value read for both sides (a DCS code, the polarity pair) is reported once.
    void fail(const std::string& column, const std::string& value, const std::string& reason) {
        // Any failure marks the whole row, even when later steps succeed.
        failed_ = true;
        std::string text = escapeControls(column);
        if (!value.empty())
            text += " " + escapeControls(value);
        text += say(Text::CsvReasonSeparator) + reason;
        if (std::find(row_.reasons.begin(), row_.reasons.end(), text) == row_.reasons.end())
            row_.reasons.push_back(text);
    }

    void note(const std::string& text) { row_.notes.push_back(text); }

    std::string bandText() const {
        return std::to_string(band_.lowMHz) + "-" + std::to_string(band_.highMHz) + " MHz";
    }

    // The frequency of a text in MHz as the channel editor keeps it; `outside` says what is wrong
    // when it lies outside the band.
    std::optional<TenHertz> frequencyIn(const std::string& column, const std::string& shown,
                                        const std::string& mhz, const std::string& outside) {
        // `shown` is what the report quotes and `mhz` is what gets checked. They differ when a
        // transmit frequency was worked out from an offset.
        if (!isDecimal(mhz)) {
            fail(column, shown, say(Text::CsvNotFrequency));
            return std::nullopt;
        }
        const FrequencyEntry entry = checkTypedFrequency(mhz, band_);
        if (entry.outOfRange) {
            fail(column, shown, outside);
            return std::nullopt;
        }
        const TenHertz kept = frequencyValue(entry.text);
        // A value moved onto the raster is taken with a note rather than refused, as "446.0062" is
        // kept as 446.00625 MHz.
        if (kept != frequencyValue(mhz))
            note(say(Text::CsvKeptOnStep, {column, escapeControls(shown), entry.text}));
        return kept;
    }

    void readTransmit(Channel& channel) {
        const std::string duplex = cellOr("Duplex", "");
        const std::string mode = lower(duplex);
        // No Duplex means simplex: the channel transmits on its receive frequency.
        if (mode.empty()) {
            channel.transmit = channel.receive;
            return;
        }
        // "off" leaves transmit empty, which makes the channel receive-only.
        if (mode == "off")
            return;
        if (mode != "+" && mode != "-" && mode != "split") {
            fail("Duplex", duplex, say(Text::CsvNotDuplex));
            return;
        }
        const auto offset = cell("Offset");
        if (!offset) {
            fail("Duplex", duplex, say(Text::CsvNeedsOffset));
            return;
        }
        // Checks the Offset before knowing the receive frequency is good, so a bad offset is
        // reported even on a row whose Frequency failed.
        if (!isDecimal(*offset)) {
            fail("Offset", *offset, say(Text::CsvNotFrequency));
            return;
        }
        // Without a receive frequency there is nothing to add the offset to, and that reason is
        // already recorded.
        if (!channel.receive)
            return;
        // For split, the Offset column holds the transmit frequency itself, not a difference.
        if (mode == "split") {
            channel.transmit =
                frequencyIn("Offset", *offset, *offset, say(Text::CsvSplitOutsideBand, {bandText()}));
            return;
        }
        // Adds in signed 64-bit, so a minus offset larger than the receive frequency goes negative
        // instead of wrapping. 145.6 MHz with "-" and 0.6 gives 145.0 MHz, which is formatted and
        // then put through the same band and raster check as a typed frequency.
        const auto step = static_cast<std::int64_t>(frequencyValue(*offset));
        const std::int64_t transmit =
            static_cast<std::int64_t>(*channel.receive) + (mode == "+" ? step : -step);
        if (transmit < 0) {
            fail("Offset", *offset, say(Text::CsvTransmitBelowZero));
            return;
        }
        const std::string text = frequencyText(static_cast<TenHertz>(transmit));
        channel.transmit =
            frequencyIn("Offset", *offset, text, say(Text::CsvOffsetOutsideBand, {text, bandText()}));
    }

    std::optional<Tone> ctcss(const std::string& column) {
        // An empty or missing cell takes DefaultCtcss, so a Tone row with no rToneFreq gets 88.5.
        const std::string text = cellOr(column, DefaultCtcss);
        if (isDecimal(text) && text.size() <= 8) {
            // Multiplies the value by ten and rounds it: "88.5" gives 885. "88.55" gives 885.5,
            // more than 1e-6 from a whole number, and is refused, as is any tone for which
            // listIndex gives nothing.
            const double tenths = numberValue(text) * 10.0;
            const Tone tone = Tone::ctcss(static_cast<int>(std::lround(tenths)));
            if (std::fabs(tenths - std::round(tenths)) < 1e-6 && tone.listIndex())
                return tone;
        }
        fail(column, text, say(Text::CsvNotTone));
        return std::nullopt;
    }

    std::optional<Tone> dcs(const std::string& column, int side) {
        const std::string text = cellOr(column, DefaultDcs);
        // Checks polarity first, and both sides share one DtcsPolarity cell. Its first letter is
        // the transmit side (side 0) and its second the receive side (side 1), with r meaning
        // reversed, so "NR" reverses only the receive code.
        const std::string polarity = cellOr("DtcsPolarity", DefaultPolarity);
        const std::string letters = lower(polarity);
        const auto isLetter = [](char c) { return c == 'n' || c == 'r'; };
        if (letters.size() != 2 || !isLetter(letters[0]) || !isLetter(letters[1])) {
            fail("DtcsPolarity", polarity, say(Text::CsvNotPolarity));
            return std::nullopt;
        }
        // Takes codes as octal, one to three digits 0-7: "023" is read as octal 23, decimal 19. An
        // 8 or 9 anywhere, or a fourth digit, is refused.
        const bool octal = !text.empty() && text.size() <= 3 &&
                           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            const Tone tone =
                Tone::dcs(std::stoi(text, nullptr, 8), letters[static_cast<std::size_t>(side)] == 'r');
            if (tone.listIndex())
                return tone;
        }
        fail(column, text, say(Text::CsvNotDcsCode));
        return std::nullopt;
    }

    void readTones(Channel& channel) {
        const std::string mode = cellOr("Tone", "");
        // Both sides start as no tone; a failed read sets that side to nullopt.
        std::optional<Tone> tx = Tone();
        std::optional<Tone> rx = Tone();
        // Matches tone modes case-sensitively, unlike Duplex and Power. Tone encodes rToneFreq
        // only, TSQL uses cToneFreq both ways, and DTCS uses DtcsCode both ways with the polarity
        // per side.
        if (mode.empty()) {
        } else if (mode == "Tone") {
            tx = ctcss("rToneFreq");
        } else if (mode == "TSQL") {
            tx = rx = ctcss("cToneFreq");
        } else if (mode == "DTCS") {
            tx = dcs("DtcsCode", 0);
            rx = dcs("DtcsCode", 1);
        } else if (mode == "TSQL-R") {
            // Lists written by earlier versions of this program say a squelch tone alone so.
            rx = ctcss("rToneFreq");
        } else if (mode == "DTCS-R") {
            // DTCS-R decodes only, leaving the transmit side without a tone.
            rx = dcs("DtcsCode", 1);
        } else if (mode == "Cross") {
            // CrossMode is "transmit->receive", and either side may be empty. "Tone->DTCS" encodes
            // rToneFreq and decodes RxDtcsCode, while "->Tone" decodes cToneFreq only. Text
            // without an arrow becomes "?" on both sides and is refused.
            const std::string cross = cellOr("CrossMode", DefaultCrossMode);
            const auto arrow = cross.find("->");
            const std::string from = arrow == std::string::npos ? "?" : cross.substr(0, arrow);
            const std::string to = arrow == std::string::npos ? "?" : cross.substr(arrow + 2);
            const auto known = [](const std::string& side) {
                return side.empty() || side == "Tone" || side == "DTCS";
            };
            if (!known(from) || !known(to)) {
                fail("CrossMode", cross, say(Text::CsvNotCrossMode));
                return;
            }
            if (from == "Tone")
                tx = ctcss("rToneFreq");
            if (from == "DTCS")
                tx = dcs("DtcsCode", 0);
            if (to == "Tone")
                rx = ctcss("cToneFreq");
            if (to == "DTCS")
                rx = dcs("RxDtcsCode", 1);
        } else {
            fail("Tone", mode, say(Text::CsvNotToneMode));
            return;
        }
        // If either side failed, the channel's tones stay as they were; the row has failed anyway.
        if (!tx || !rx)
            return;
        channel.decode = *rx;
        channel.encode = *tx;
        // A channel without a transmit frequency has its encode tone dropped with a note. The note
        // is skipped on a row that has already failed.
        if (!channel.transmit && !channel.encode.isNone() && !failed_) {
            note(say(Text::CsvReceiveOnlyTone, {channel.encode.text(language_)}));
            channel.encode = Tone();
        }
    }

    void readMode(Channel& channel) {
        // An empty Mode means FM; the names are case-sensitive.
        const std::string mode = cellOr("Mode", "FM");
        if (mode == "FM")
            channel.bandwidth = Bandwidth::Wide;
        else if (mode == "NFM")
            channel.bandwidth = Bandwidth::Narrow;
        else
            fail("Mode", mode, say(Text::CsvNotMode));
    }

    // High or Low by name, or a number of watts with an optional W ("5.0W", "1W", "4").
    void readPower(Channel& channel) {
        const std::string power = cellOr("Power", "High");
        const std::string name = lower(power);
        // Names are matched lower-cased, and an empty Power cell means High.
        if (name == "high") {
            channel.power = Power::High;
            return;
        }
        if (name == "low") {
            channel.power = Power::Low;
            return;
        }
        std::string watts = name;
        // A trailing w is dropped and the rest trimmed: "5.0 W" gives 5.0, which is above 2.0 and
        // so High. "2" is not above 2.0 and gives Low, as does "1W".
        if (!watts.empty() && watts.back() == 'w')
            watts = trim(watts.substr(0, watts.size() - 1));
        if (!isDecimal(watts)) {
            fail("Power", power, say(Text::CsvNotPower));
            return;
        }
        channel.power = numberValue(watts) > HighPowerAboveWatts ? Power::High : Power::Low;
    }

    const CsvRecord& record_;
    const std::map<std::string, std::size_t>& columns_;
    BandEdges band_;
    Language language_;
    ChannelListRow& row_;
    // Set by every fail and read by read() and readTones. It never resets, so one bad column fails
    // the row.
    bool failed_ = false;
};

// A first row of channel data rather than a header: no field names the Frequency column, and the
// field where export writes the frequency holds a number (the only field, for a single column).
bool isChannelData(const CsvRecord& first, bool singleColumn) {
    // Any field reading Frequency marks a header, whatever else the row holds.
    const auto namesFrequency = [](const std::string& field) { return lower(trim(field)) == "frequency"; };
    if (std::any_of(first.fields.begin(), first.fields.end(), namesFrequency))
        return false;
    // A single column holds the frequency in its one field; otherwise field 2, counting from 0, is
    // taken as where export puts it.
    const std::size_t frequencyAt = singleColumn ? 0 : 2;
    return frequencyAt < first.fields.size() && isDecimal(trim(first.fields[frequencyAt]));
}

} // namespace

ChannelList readChannelList(std::string_view text, BandEdges band, Language language) {
    const auto say = [language](Text id, std::initializer_list<std::string_view> arguments = {}) {
        return r526::text(id, language, arguments);
    };
    // Builds "row N", then the reason separator, then the text, for problems tied to one line.
    const auto atRow = [&say](int line, const std::string& what) {
        return say(Text::CsvRow, {std::to_string(line)}) + say(Text::CsvReasonSeparator) + what;
    };
    ChannelList list;
    list.language = language;
    // Chooses the separator from the text itself before parsing.
    const CsvReadResult csv = readCsv(text, csvSeparator(text));
    if (csv.error) {
        // An unclosed quote stops the whole read and is reported at the line readCsv gives.
        list.problems.push_back(atRow(csv.errorLine, say(Text::CsvUnclosedQuote)));
        return list;
    }
    if (csv.records.empty()) {
        list.problems.push_back(say(Text::CsvEmptyText));
        return list;
    }
    // Drops blank records before choosing the header, so blank lines at the top do not become the
    // header and blank lines between rows make no rows.
    std::vector<CsvRecord> records;
    std::copy_if(csv.records.begin(), csv.records.end(), std::back_inserter(records),
                 [](const CsvRecord& record) { return !isEmptyRow(record); });
    if (records.empty()) {
        list.problems.push_back(say(Text::CsvNoChannels));
        return list;
    }

    // Counts as single-column only when every record, header included, has one field; a lone
    // column of numbers is then read as simplex receive frequencies.
    const bool singleColumn = std::all_of(records.begin(), records.end(),
                                          [](const CsvRecord& record) { return record.fields.size() == 1; });
    std::vector<std::string> header;
    std::size_t firstRow = 1;
    // Headerless text gets export's column order, or just Frequency for one column, and its first
    // record is read as a row too.
    if (isChannelData(records.front(), singleColumn)) {
        header = singleColumn ? std::vector<std::string>{"Frequency"} : ChannelCsvColumns();
        firstRow = 0;
    } else {
        for (const std::string& field : records.front().fields)
            header.push_back(trim(field));
    }
    std::map<std::string, std::size_t> columns;
    // emplace keeps the first of two columns whose names match ignoring case, so a later duplicate
    // is never read.
    for (std::size_t i = 0; i < header.size(); ++i)
        columns.emplace(lower(header[i]), i);
    if (columns.count("frequency") == 0) {
        // Reported at the line of the first record that was kept.
        list.problems.push_back(atRow(records.front().line, say(Text::CsvNoFrequencyColumn)));
        return list;
    }

    std::vector<std::string> ignored;
    for (std::size_t r = firstRow; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        // Reports a column as left out once, in the order first seen, and only when some row has a
        // non-blank value in it; cells past the header's width are not checked.
        for (std::size_t i = 0; i < header.size() && i < record.fields.size(); ++i) {
            const std::string name = escapeControls(header[i]);
            if (TakenColumns.count(lower(header[i])) == 0 && !trim(record.fields[i]).empty() &&
                std::find(ignored.begin(), ignored.end(), name) == ignored.end())
                ignored.push_back(name);
        }
        ChannelListRow row;
        // Judges each row on its own and keeps it whether it fits or not; its reasons and notes
        // travel with it.
        RowReader(record, columns, band, language, row).read();
        list.rows.push_back(std::move(row));
    }
    // A header with no rows under it ends here with the same problem as a text of blank lines.
    if (list.rows.empty()) {
        list.problems.push_back(say(Text::CsvNoChannels));
        return list;
    }
    if (!ignored.empty()) {
        std::string names;
        for (const std::string& name : ignored)
            names += (names.empty() ? "" : ", ") + name;
        list.notes.push_back(say(Text::CsvLeftOutColumns, {names}));
    }
    return list;
}

std::string rowReasonText(const ChannelList& list, const ChannelListRow& row, const std::string& reason) {
    // Puts together the row number, the column separator and the reason, which already starts with
    // its column: "row 7, rToneFreq 159.9: not a tone this radio has".
    return text(Text::CsvRow, list.language, {std::to_string(row.line)}) +
           std::string(text(Text::CsvColumnSeparator, list.language)) + reason;
}

std::string rowNoteText(const ChannelList& list, const ChannelListRow& row, const std::string& note) {
    // Uses the reason separator where rowReasonText uses the column separator.
    return text(Text::CsvRow, list.language, {std::to_string(row.line)}) +
           std::string(text(Text::CsvReasonSeparator, list.language)) + note;
}

} // namespace r526
