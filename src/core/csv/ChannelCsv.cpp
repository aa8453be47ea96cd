#include "core/csv/ChannelCsv.h"

#include "core/codec/Numbers.h"
#include "core/csv/ChannelCsvTexts.h"
#include "core/csv/CsvText.h"
#include "core/model/FrequencyEntry.h"
#include "core/model/RadioMemory.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace r526 {

namespace {

// Values that the layout requires in every row, for the columns a channel has no use for.
constexpr std::string_view DefaultCtcss = "88.5";
constexpr std::string_view DefaultDcs = "023";
constexpr std::string_view DefaultPolarity = "NN";
constexpr std::string_view DefaultCrossMode = "Tone->Tone";
// A wattage above this counts as high power.
constexpr double HighPowerAboveWatts = 2.0;

// Columns that import takes in lower case. TStep follows from the frequencies, so it is not
// reported as left out either.
const std::set<std::string> TakenColumns{"location",  "frequency", "duplex",   "offset",       "tone",
                                         "rtonefreq", "ctonefreq", "dtcscode", "dtcspolarity", "rxdtcscode",
                                         "crossmode", "mode",      "power",    "tstep"};

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// "440.125000": MHz with six decimals.
std::string mhzText(TenHertz value) {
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
        {"Power", channel.power == Power::High ? "High" : "Low"},
    };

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
        values["DtcsCode"] = DcsCodeDigits(tx.dcsCode());
        values["DtcsPolarity"] = polarity(tx, rx);
    } else if (tx.isNone() && rx.kind() == Kind::Ctcss) {
        values["Tone"] = "TSQL-R";
        values["rToneFreq"] = ctcssText(rx);
    } else if (tx.isNone() && rx.kind() == Kind::Dcs) {
        values["Tone"] = "DTCS-R";
        values["DtcsCode"] = DcsCodeDigits(rx.dcsCode());
        values["DtcsPolarity"] = polarity(tx, rx);
    } else {
        const auto side = [](const Tone& t) {
            return t.isNone() ? "" : (t.kind() == Kind::Dcs ? "DTCS" : "Tone");
        };
        values["Tone"] = "Cross";
        values["CrossMode"] = std::string(side(tx)) + "->" + side(rx);
        if (tx.kind() == Kind::Ctcss)
            values["rToneFreq"] = ctcssText(tx);
        if (tx.kind() == Kind::Dcs)
            values["DtcsCode"] = DcsCodeDigits(tx.dcsCode());
        if (rx.kind() == Kind::Ctcss)
            values["cToneFreq"] = ctcssText(rx);
        if (rx.kind() == Kind::Dcs)
            values["RxDtcsCode"] = DcsCodeDigits(rx.dcsCode());
        values["DtcsPolarity"] = polarity(tx, rx);
    }
    return values;
}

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

// Reads one row of the list; every value that cannot be taken adds a problem.
class RowReader {
  public:
    RowReader(const CsvRecord& record, const std::map<std::string, std::size_t>& columns, BandEdges band,
              bool chinese, ChannelCsvImport& report)
        : record_(record), columns_(columns), band_(band), chinese_(chinese), report_(report) {}

    // The cell's text without surrounding blanks; nothing when the column is missing or the cell empty.
    std::optional<std::string> cell(const std::string& column) const {
        const auto found = columns_.find(lower(column));
        if (found == columns_.end() || found->second >= record_.fields.size())
            return std::nullopt;
        std::string value = trim(record_.fields[found->second]);
        return value.empty() ? std::nullopt : std::optional(value);
    }

    std::string cellOr(const std::string& column, std::string_view fallback) const {
        return cell(column).value_or(std::string(fallback));
    }

    // A value read for both sides (a DCS code, the polarity pair) is reported once.
    void problem(const std::string& column, const std::string& value, const std::string& reason) {
        const std::string text = where(column, value) + say(ChannelCsvTextId::ReasonSeparator) + reason;
        if (std::find(report_.problems.begin(), report_.problems.end(), text) == report_.problems.end())
            report_.problems.push_back(text);
    }

    void note(const std::string& text) {
        report_.notes.push_back(where("", "") + say(ChannelCsvTextId::ReasonSeparator) + text);
    }

    std::optional<Channel> channel() {
        Channel channel;
        const auto frequency = cell("Frequency");
        if (!frequency) {
            problem("Frequency", "", say(ChannelCsvTextId::EmptyFrequency));
            return std::nullopt;
        }
        channel.receive = frequencyIn("Frequency", *frequency, *frequency,
                                      say(ChannelCsvTextId::OutsideBand, {bandText()}));
        readTransmit(channel);
        readTones(channel);
        readMode(channel);
        readPower(channel);
        if (!channel.receive || failed_)
            return std::nullopt;
        return channel;
    }

    std::optional<int> location() const {
        const auto text = cell("Location");
        if (!text || text->size() > 3 ||
            !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(*text);
    }

  private:
    std::string say(ChannelCsvTextId id, std::initializer_list<std::string> arguments = {}) const {
        return channelCsvText(id, chinese_, arguments);
    }

    std::string where(const std::string& column, const std::string& value) const {
        std::string text = say(ChannelCsvTextId::Row, {std::to_string(record_.line)});
        if (!column.empty())
            text += say(ChannelCsvTextId::ColumnSeparator) + column;
        if (!value.empty())
            text += " " + value;
        return text;
    }

    void fail(const std::string& column, const std::string& value, const std::string& reason) {
        failed_ = true;
        problem(column, value, reason);
    }

    std::string bandText() const {
        return std::to_string(band_.lowMHz) + "-" + std::to_string(band_.highMHz) + " MHz";
    }

    // The frequency of a text in MHz as the channel editor keeps it; `outside` says what is wrong
    // when it lies outside the band.
    std::optional<TenHertz> frequencyIn(const std::string& column, const std::string& shown,
                                        const std::string& mhz, const std::string& outside) {
        if (!isDecimal(mhz)) {
            fail(column, shown, say(ChannelCsvTextId::NotFrequency));
            return std::nullopt;
        }
        const FrequencyEntry entry = CheckTypedFrequency(mhz, band_);
        if (entry.outOfRange) {
            fail(column, shown, outside);
            return std::nullopt;
        }
        const TenHertz kept = FrequencyValue(entry.text);
        if (kept != FrequencyValue(mhz))
            note(say(ChannelCsvTextId::KeptOnStep, {column, shown, entry.text}));
        return kept;
    }

    void readTransmit(Channel& channel) {
        const std::string duplex = cellOr("Duplex", "");
        const std::string mode = lower(duplex);
        if (mode.empty()) {
            channel.transmit = channel.receive;
            return;
        }
        if (mode == "off")
            return;
        if (mode != "+" && mode != "-" && mode != "split") {
            fail("Duplex", duplex, say(ChannelCsvTextId::NotDuplex));
            return;
        }
        const auto offset = cell("Offset");
        if (!offset) {
            fail("Duplex", duplex, say(ChannelCsvTextId::NeedsOffset));
            return;
        }
        if (!isDecimal(*offset)) {
            fail("Offset", *offset, say(ChannelCsvTextId::NotFrequency));
            return;
        }
        if (!channel.receive)
            return;
        if (mode == "split") {
            channel.transmit = frequencyIn("Offset", *offset, *offset,
                                           say(ChannelCsvTextId::SplitOutsideBand, {bandText()}));
            return;
        }
        const auto step = static_cast<std::int64_t>(FrequencyValue(*offset));
        const std::int64_t transmit =
            static_cast<std::int64_t>(*channel.receive) + (mode == "+" ? step : -step);
        if (transmit < 0) {
            fail("Offset", *offset, say(ChannelCsvTextId::TransmitBelowZero));
            return;
        }
        const std::string text = FrequencyText(static_cast<TenHertz>(transmit));
        channel.transmit = frequencyIn("Offset", *offset, text,
                                       say(ChannelCsvTextId::OffsetOutsideBand, {text, bandText()}));
    }

    std::optional<Tone> ctcss(const std::string& column) {
        const std::string text = cellOr(column, DefaultCtcss);
        if (isDecimal(text)) {
            const double tenths = numberValue(text) * 10.0;
            const Tone tone = Tone::ctcss(static_cast<int>(std::lround(tenths)));
            if (std::fabs(tenths - std::round(tenths)) < 1e-6 && tone.listIndex())
                return tone;
        }
        fail(column, text, say(ChannelCsvTextId::NotTone));
        return std::nullopt;
    }

    std::optional<Tone> dcs(const std::string& column, int side) {
        const std::string text = cellOr(column, DefaultDcs);
        const std::string polarity = cellOr("DtcsPolarity", DefaultPolarity);
        const std::string letters = lower(polarity);
        const auto isLetter = [](char c) { return c == 'n' || c == 'r'; };
        if (letters.size() != 2 || !isLetter(letters[0]) || !isLetter(letters[1])) {
            fail("DtcsPolarity", polarity, say(ChannelCsvTextId::NotPolarity));
            return std::nullopt;
        }
        const bool octal = !text.empty() && text.size() <= 3 &&
                           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            const Tone tone =
                Tone::dcs(std::stoi(text, nullptr, 8), letters[static_cast<std::size_t>(side)] == 'r');
            if (tone.listIndex())
                return tone;
        }
        fail(column, text, say(ChannelCsvTextId::NotDcsCode));
        return std::nullopt;
    }

    void readTones(Channel& channel) {
        const std::string mode = cellOr("Tone", "");
        std::optional<Tone> tx = Tone();
        std::optional<Tone> rx = Tone();
        if (mode.empty()) {
        } else if (mode == "Tone") {
            tx = ctcss("rToneFreq");
        } else if (mode == "TSQL") {
            tx = rx = ctcss("cToneFreq");
        } else if (mode == "DTCS") {
            tx = dcs("DtcsCode", 0);
            rx = dcs("DtcsCode", 1);
        } else if (mode == "TSQL-R") {
            rx = ctcss("rToneFreq");
        } else if (mode == "DTCS-R") {
            rx = dcs("DtcsCode", 1);
        } else if (mode == "Cross") {
            const std::string cross = cellOr("CrossMode", DefaultCrossMode);
            const auto arrow = cross.find("->");
            const std::string from = arrow == std::string::npos ? "?" : cross.substr(0, arrow);
            const std::string to = arrow == std::string::npos ? "?" : cross.substr(arrow + 2);
            const auto known = [](const std::string& side) {
                return side.empty() || side == "Tone" || side == "DTCS";
            };
            if (!known(from) || !known(to)) {
                fail("CrossMode", cross, say(ChannelCsvTextId::NotCrossMode));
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
            fail("Tone", mode, say(ChannelCsvTextId::NotToneMode));
            return;
        }
        if (!tx || !rx)
            return;
        channel.decode = *rx;
        channel.encode = *tx;
        if (!channel.transmit && !channel.encode.isNone() && !failed_) {
            note(say(ChannelCsvTextId::ReceiveOnlyTone, {channel.encode.text(chinese_)}));
            channel.encode = Tone();
        }
    }

    void readMode(Channel& channel) {
        const std::string mode = cellOr("Mode", "FM");
        if (mode == "FM")
            channel.bandwidth = Bandwidth::Wide;
        else if (mode == "NFM")
            channel.bandwidth = Bandwidth::Narrow;
        else
            fail("Mode", mode, say(ChannelCsvTextId::NotMode));
    }

    void readPower(Channel& channel) {
        const std::string power = cellOr("Power", "High");
        const std::string name = lower(power);
        if (name == "high") {
            channel.power = Power::High;
            return;
        }
        if (name == "low") {
            channel.power = Power::Low;
            return;
        }
        std::string watts = name;
        if (!watts.empty() && watts.back() == 'w')
            watts = trim(watts.substr(0, watts.size() - 1));
        if (!isDecimal(watts)) {
            fail("Power", power, say(ChannelCsvTextId::NotPower));
            return;
        }
        channel.power = numberValue(watts) > HighPowerAboveWatts ? Power::High : Power::Low;
    }

    const CsvRecord& record_;
    const std::map<std::string, std::size_t>& columns_;
    BandEdges band_;
    bool chinese_;
    ChannelCsvImport& report_;
    bool failed_ = false;
};

bool isEmptyRow(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return trim(field).empty(); });
}

} // namespace

const std::vector<std::string>& ChannelCsvColumns() {
    static const std::vector<std::string> columns{
        "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
        "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
        "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};
    return columns;
}

std::string ChannelsToCsv(const std::vector<NumberedChannel>& channels) {
    std::string text = CsvLine(ChannelCsvColumns());
    for (const NumberedChannel& numbered : channels) {
        const auto values = rowValues(numbered);
        std::vector<std::string> fields;
        for (const std::string& column : ChannelCsvColumns()) {
            const auto found = values.find(column);
            fields.push_back(found == values.end() ? std::string() : found->second);
        }
        text += CsvLine(fields);
    }
    return text;
}

std::vector<NumberedChannel> ProgrammedChannels(const DataImage& image) {
    const RadioMemoryView memory(image);
    std::vector<NumberedChannel> channels;
    for (int n = 1; n <= RadioMemoryView::ChannelCount; ++n) {
        const Channel channel = memory.channel(n);
        if (channel.present())
            channels.push_back({n, channel});
    }
    return channels;
}

ChannelCsvImport ChannelsFromCsv(std::string_view text, BandEdges band, bool chinese) {
    using Id = ChannelCsvTextId;
    const auto say = [chinese](Id id, std::initializer_list<std::string> arguments = {}) {
        return channelCsvText(id, chinese, arguments);
    };
    const auto atRow = [&say](int line, const std::string& what) {
        return say(Id::Row, {std::to_string(line)}) + say(Id::ReasonSeparator) + what;
    };
    ChannelCsvImport report;
    const CsvReadResult csv = ReadCsv(text);
    if (csv.error) {
        report.problems.push_back(atRow(csv.errorLine, say(Id::UnclosedQuote)));
        return report;
    }
    if (csv.records.empty()) {
        report.problems.push_back(say(Id::EmptyText));
        return report;
    }

    const CsvRecord& header = csv.records.front();
    std::map<std::string, std::size_t> columns;
    for (std::size_t i = 0; i < header.fields.size(); ++i)
        columns.emplace(lower(trim(header.fields[i])), i);
    if (columns.count("frequency") == 0) {
        report.problems.push_back(atRow(header.line, say(Id::NoFrequencyColumn)));
        return report;
    }

    std::vector<NumberedChannel> read;
    std::vector<std::optional<int>> locations;
    std::vector<std::string> ignored;
    for (std::size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& record = csv.records[r];
        if (isEmptyRow(record))
            continue;
        RowReader row(record, columns, band, chinese, report);
        for (std::size_t i = 0; i < header.fields.size() && i < record.fields.size(); ++i) {
            const std::string name = trim(header.fields[i]);
            if (TakenColumns.count(lower(name)) == 0 && !trim(record.fields[i]).empty() &&
                std::find(ignored.begin(), ignored.end(), name) == ignored.end())
                ignored.push_back(name);
        }
        if (const auto channel = row.channel())
            read.push_back({0, *channel});
        else
            read.push_back({0, Channel()});
        locations.push_back(row.location());
    }

    if (read.size() > static_cast<std::size_t>(RadioMemoryView::ChannelCount))
        report.problems.push_back(say(Id::TooManyRows, {std::to_string(read.size())}));

    std::set<int> distinct;
    for (const auto& location : locations) {
        if (location && *location >= 1 && *location <= RadioMemoryView::ChannelCount)
            distinct.insert(*location);
    }
    const bool byLocation = distinct.size() == locations.size();
    for (std::size_t i = 0; i < read.size(); ++i)
        read[i].number = byLocation ? *locations[i] : static_cast<int>(i) + 1;
    if (!byLocation && !read.empty())
        report.notes.push_back(say(Id::FileOrder, {std::to_string(read.size())}));

    if (!ignored.empty()) {
        std::string names;
        for (const std::string& name : ignored)
            names += (names.empty() ? "" : ", ") + name;
        report.notes.push_back(say(Id::LeftOutColumns, {names}));
    }

    if (report.ok()) {
        std::sort(read.begin(), read.end(),
                  [](const NumberedChannel& a, const NumberedChannel& b) { return a.number < b.number; });
        report.channels = std::move(read);
    }
    return report;
}

void ReplaceChannels(DataImage& image, const std::vector<NumberedChannel>& channels) {
    RadioMemory memory(image);
    for (int n = 1; n <= RadioMemory::ChannelCount; ++n)
        memory.clearChannel(n);
    for (const NumberedChannel& numbered : channels)
        memory.setChannel(numbered.number, numbered.channel);
}

} // namespace r526
