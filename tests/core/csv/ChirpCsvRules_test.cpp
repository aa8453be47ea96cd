// Our exported channel lists read by a small reader of its own that follows CHIRP's documented
// rules for its generic CSV layout (column by column: Location, Name, Frequency, Duplex, Offset,
// Tone, rToneFreq, cToneFreq, DtcsCode, DtcsPolarity, RxDtcsCode, CrossMode, Mode, TStep, Skip,
// Power, Comment, ...), so that a list opens there and means there what it means here; and the
// list as that program saves it again imports back to the same channels.

#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/model/RadioMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using r526::Channel;
using r526::Tone;

namespace {

// The value sets of the layout.
const std::vector<double> Tones{67.0,  69.3,  71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,
                                94.8,  97.4,  100.0, 103.5, 107.2, 110.9, 114.8, 118.8, 123.0, 127.3,
                                131.8, 136.5, 141.3, 146.2, 151.4, 156.7, 159.8, 162.2, 165.5, 167.9,
                                171.3, 173.8, 177.3, 179.9, 183.5, 186.2, 189.9, 192.8, 196.6, 199.5,
                                203.5, 206.5, 210.7, 218.1, 225.7, 229.1, 233.6, 241.8, 250.3, 254.1};
// DCS codes, written with their octal digits read as a decimal number.
const std::set<int> DtcsCodes{
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115, 116, 122, 125,
    131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243, 244, 245, 246,
    251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365,
    371, 411, 412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526,
    532, 546, 565, 606, 612, 624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};
// Accepted values of each column; the empty string is a valid Duplex, Tone mode and Skip.
const std::set<std::string> Duplexes{"", "+", "-", "split", "off"};
const std::set<std::string> ToneModes{"", "Tone", "TSQL", "DTCS", "DTCS-R", "TSQL-R", "Cross"};
const std::set<std::string> CrossModes{"Tone->Tone", "Tone->DTCS", "DTCS->Tone", "DTCS->",
                                       "->Tone",     "->DTCS",     "DTCS->DTCS", "Tone->"};
const std::set<std::string> Modes{"WFM",  "FM",    "NFM", "AM",   "NAM", "DV",   "USB", "LSB",
                                  "CW",   "RTTY",  "DIG", "PKT",  "NCW", "NCWR", "CWR", "P25",
                                  "Auto", "RTTYR", "FSK", "FSKR", "DMR", "DN"};
// Steps are compared through Near, so text such as 8.33 or 6.25 matches these entries.
const std::vector<double> TuningSteps{5.0,   6.25,  10.0,  12.5, 15.0, 20.0, 25.0, 30.0, 50.0,
                                      100.0, 125.0, 200.0, 2.5,  8.33, 9.0,  1.0,  0.5,  3.0};
const std::set<std::string> Polarities{"NN", "NR", "RN", "RR"};
const std::set<std::string> Skips{"", "S", "P"};

// One memory as that program holds it.
struct Memory {
    // Every field is overwritten by ReadAsChirp for each row, so these defaults only matter for a
    // Memory built some other way.
    int number = 0;
    // Frequencies are held in whole Hz: 446.000000 MHz is 446000000.
    long long frequencyHz = 0;
    std::string duplex;
    long long offsetHz = 0;
    std::string toneMode;
    double rTone = 88.5;
    double cTone = 88.5;
    // DCS code written with its octal digits as a decimal number: code 023 is 23; OctalCode turns
    // it into the code's value.
    int dtcs = 23;
    int rxDtcs = 23;
    std::string polarity = "NN";
    std::string crossMode = "Tone->Tone";
    std::string mode = "FM";
    double step = 5.0;
    std::string skip;
    // Number from the Power column with its W removed; MeaningOf splits it into High and Low at 2
    // W.
    double watts = 0;
};

// Thrown for any text the reader will not take; tests catch it either to fail with the message or
// to check its wording.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits one line on commas outside quotes. Quote marks are dropped, and a doubled quote inside
// quotes gives one quote, so a,"b,""c""" yields a and b,"c". The result always has at least one
// field: an empty line gives one empty field.
std::vector<std::string> SplitLine(const std::string& line) {
    std::vector<std::string> fields{""};
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The whole text must be a number: from_chars ignores the locale, so 88.5 reads with a '.' under
// any C locale, and empty text or trailing characters are refused.
double Float(const std::string& text, const std::string& what) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw Refused("Invalid " + what + ": '" + text + "'");
    return value;
}

// Reads in base 10, so "023" gives 23, matching how DtcsCodes writes codes.
int Integer(const std::string& text, const std::string& what) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw Refused("Invalid " + what + ": '" + text + "'");
    return value;
}

// MHz with up to six decimals, to Hz.
long long Frequency(const std::string& text) {
    // Example: "446.0062" splits into 446 and "0062"; the fraction is padded to "006200", giving
    // 446006200 Hz. A sign, an empty whole part or more than six decimals is refused.
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() || fraction.size() > 6 || !std::all_of(whole.begin(), whole.end(), ::isdigit) ||
        !std::all_of(fraction.begin(), fraction.end(), ::isdigit))
        throw Refused("Invalid frequency: '" + text + "'");
    fraction.resize(6, '0');
    return std::stoll(whole) * 1000000 + std::stoll(fraction);
}

// A number of watts with an optional W.
double Watts(std::string text) {
    // Strips one trailing W: "5.0W" reads as 5.0, while "500mW" leaves "500m" and "High" stays as
    // it is, so both fail.
    if (!text.empty() && text.back() == 'W')
        text.pop_back();
    try {
        return Float(text, "power");
    } catch (const Refused&) {
        // Refusals here all begin with "Invalid power value", which ThePowerColumnTakesWattsOnly
        // checks.
        throw Refused("Invalid power value: '" + text + "'");
    }
}

// A tolerance of 0.001 lets printed decimals such as 159.8 match the double values in the tables.
bool Near(const std::vector<double>& values, double value) {
    return std::any_of(values.begin(), values.end(),
                       [value](double v) { return std::fabs(v - value) < 0.001; });
}

template <typename Set>
const std::string& OneOf(const Set& values, const std::string& text, const char* what) {
    if (values.count(text) == 0)
        throw Refused(std::string("Invalid ") + what + ": '" + text + "'");
    return text;
}

// Reads the list as that program's generic CSV driver does: the first line names the columns,
// and each row must give every column it has a value the rules allow.
std::vector<Memory> ReadAsChirp(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only CRLF ends a line: text after the last CRLF is not read, and text with no CRLF gives no
    // lines and so "no header".
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (lines.empty())
        throw Refused("no header");
    std::map<std::string, std::size_t> columns;
    const std::vector<std::string> header = SplitLine(lines.front());
    // If a column name appears twice, the later position wins.
    for (std::size_t i = 0; i < header.size(); ++i)
        columns[header[i]] = i;
    if (columns.count("Location") == 0 || columns.count("Frequency") == 0)
        throw Refused("no Location or Frequency column");

    std::vector<Memory> memories;
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string> fields = SplitLine(lines[l]);
        // Rows with fewer fields than the header are refused; extra fields are allowed.
        if (fields.size() < header.size())
            throw Refused("row " + std::to_string(l) + " has too few fields");
        const auto at = [&](const char* column) -> const std::string& { return fields[columns.at(column)]; };
        Memory m;
        m.number = Integer(at("Location"), "location");
        m.frequencyHz = Frequency(at("Frequency"));
        m.duplex = OneOf(Duplexes, at("Duplex"), "duplex");
        // The offset uses the same MHz rule as the frequency, so "0.600000" becomes 600000 Hz.
        m.offsetHz = Frequency(at("Offset"));
        m.toneMode = OneOf(ToneModes, at("Tone"), "tone mode");
        m.rTone = Float(at("rToneFreq"), "tone");
        m.cTone = Float(at("cToneFreq"), "tone");
        // Both tone columns must hold a table tone even when the Tone mode does not use them.
        if (!Near(Tones, m.rTone) || !Near(Tones, m.cTone))
            throw Refused("Invalid tone");
        m.dtcs = Integer(at("DtcsCode"), "DTCS code");
        m.rxDtcs = Integer(at("RxDtcsCode"), "DTCS code");
        if (DtcsCodes.count(m.dtcs) == 0 || DtcsCodes.count(m.rxDtcs) == 0)
            throw Refused("Invalid DTCS code");
        m.polarity = OneOf(Polarities, at("DtcsPolarity"), "DTCS polarity");
        m.crossMode = OneOf(CrossModes, at("CrossMode"), "cross mode");
        m.mode = OneOf(Modes, at("Mode"), "mode");
        m.step = Float(at("TStep"), "tuning step");
        if (!Near(TuningSteps, m.step))
            throw Refused("Invalid tuning step");
        m.skip = OneOf(Skips, at("Skip"), "skip");
        m.watts = Watts(at("Power"));
        memories.push_back(m);
    }
    return memories;
}

// Rounds Hz to tenths: 88.5 becomes 885.
Tone Ctcss(double hz) {
    return Tone::ctcss(static_cast<int>(std::lround(hz * 10)));
}

// Reads the decimal digits as octal: 754 gives "754", which is 492, the value of 0754.
int OctalCode(int decimalDigits) {
    return std::stoi(std::to_string(decimalDigits), nullptr, 8);
}

// What the memory means, as a channel of this radio.
Channel MeaningOf(const Memory& m) {
    Channel channel;
    // Truncates Hz to units of 10 Hz: 446006250 becomes 44600625.
    const auto tenHertz = [](long long hz) { return static_cast<r526::TenHertz>(hz / 10); };
    channel.receive = tenHertz(m.frequencyHz);
    // "+" with 446.125 MHz and a 5 MHz offset transmits on 451.125. "split" takes Offset as the
    // transmit frequency itself. "off" leaves transmit unassigned.
    if (m.duplex == "")
        channel.transmit = channel.receive;
    else if (m.duplex == "+")
        channel.transmit = tenHertz(m.frequencyHz + m.offsetHz);
    else if (m.duplex == "-")
        channel.transmit = tenHertz(m.frequencyHz - m.offsetHz);
    else if (m.duplex == "split")
        channel.transmit = tenHertz(m.offsetHz);
    // The first polarity letter is for transmit and the second for receive: "RN" inverts transmit
    // only.
    const bool txInverted = m.polarity[0] == 'R';
    const bool rxInverted = m.polarity[1] == 'R';
    // Tone encodes rTone only, TSQL uses cTone both ways, DTCS uses DtcsCode both ways with each
    // direction's polarity, and Cross splits "A->B" into what is sent and what is listened for.
    // For example, "DTCS->" sets only encode.
    if (m.toneMode == "Tone") {
        channel.encode = Ctcss(m.rTone);
    } else if (m.toneMode == "TSQL") {
        channel.encode = channel.decode = Ctcss(m.cTone);
    } else if (m.toneMode == "DTCS") {
        channel.encode = Tone::dcs(OctalCode(m.dtcs), txInverted);
        channel.decode = Tone::dcs(OctalCode(m.dtcs), rxInverted);
    } else if (m.toneMode == "Cross") {
        const std::string from = m.crossMode.substr(0, m.crossMode.find("->"));
        const std::string to = m.crossMode.substr(m.crossMode.find("->") + 2);
        if (from == "Tone")
            channel.encode = Ctcss(m.rTone);
        if (from == "DTCS")
            channel.encode = Tone::dcs(OctalCode(m.dtcs), txInverted);
        if (to == "Tone")
            channel.decode = Ctcss(m.cTone);
        if (to == "DTCS")
            channel.decode = Tone::dcs(OctalCode(m.rxDtcs), rxInverted);
    } else if (!m.toneMode.empty()) {
        // Reverse squelch (TSQL-R, DTCS-R) opens while the tone is absent: no channel of this radio.
        ADD_FAILURE() << "channel " << m.number << " exported as reverse squelch " << m.toneMode;
    }
    // Only NFM is narrow; any other mode counts as wide here, and any mode other than FM or NFM is
    // also a failure.
    channel.bandwidth = m.mode == "NFM" ? r526::Bandwidth::Narrow : r526::Bandwidth::Wide;
    if (m.mode != "FM" && m.mode != "NFM")
        ADD_FAILURE() << "channel " << m.number << " exported as mode " << m.mode;
    // Above 2 W is High: 5.0W is High, 1.0W is Low.
    channel.power = m.watts > 2.0 ? r526::Power::High : r526::Power::Low;
    return channel;
}

// Fixed-point text with a '.' whatever the C library's locale (the core tests run with a decimal comma).
std::string Printed(double value, int decimals) {
    char text[64];
    // Fixed notation with the given decimals: Printed(446.125, 6) is "446.125000".
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, written.ptr);
}

// The memories saved again the way that program writes its CSV files.
std::string SavedAsChirp(const std::vector<Memory>& memories) {
    std::string text =
        "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
        "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";
    for (const Memory& m : memories) {
        // Pads one zero below 100, so 23 is written "023" as the layout expects.
        const auto dtcs = [](int code) { return std::string(code < 100 ? "0" : "") + std::to_string(code); };
        // Power gets one decimal and a W (5.0W), and the trailing commas leave Comment and the
        // four columns after it empty.
        text += std::to_string(m.number) + ",," + Printed(m.frequencyHz / 1e6, 6) + "," + m.duplex + "," +
                Printed(m.offsetHz / 1e6, 6) + "," + m.toneMode + "," + Printed(m.rTone, 1) + "," +
                Printed(m.cTone, 1) + "," + dtcs(m.dtcs) + "," + m.polarity + "," + dtcs(m.rxDtcs) + "," +
                m.crossMode + "," + m.mode + "," + Printed(m.step, 2) + "," + m.skip + "," +
                Printed(m.watts, 1) + "W" + ",,,,,\r\n";
    }
    return text;
}

// Fills Channel in member order: receive, transmit, decode, encode, power, bandwidth. A nullopt
// transmit is a receive-only channel (numbers 4 and 10).
Channel Make(r526::TenHertz rx, std::optional<r526::TenHertz> tx, Tone decode, Tone encode,
             r526::Power power = r526::Power::High, r526::Bandwidth bandwidth = r526::Bandwidth::Wide) {
    return {rx, tx, decode, encode, power, bandwidth};
}

// Channels of every kind this radio has, in each band.
std::vector<r526::NumberedChannel> VariedChannels(r526::TenHertz base) {
    using r526::Bandwidth;
    using r526::Power;
    const Tone none;
    // Sixteen channels, one per radio channel, mixing simplex, 5 MHz down and 600 kHz up shifts,
    // receive-only, DCS with each polarity pairing, CTCSS and DCS crossed, and narrow and
    // low-power channels. Steps are in 10 Hz, so 500000 is 5 MHz. Codes such as 023 are C++ octal
    // literals.
    return {
        {1, Make(base, base, none, none)},
        {2, Make(base + 60000, base + 60000 - 500000, none, Ctcss(100.0))},
        {3, Make(base + 62500, base + 62500 + 60000, Ctcss(123.0), Ctcss(123.0), Power::Low)},
        {4, Make(base + 100625, std::nullopt, none, none, Power::Low, Bandwidth::Narrow)},
        {5, Make(base + 125000, base + 125000, Tone::dcs(023, false), Tone::dcs(023, false))},
        {6, Make(base + 137500, base + 137500, Tone::dcs(0754, true), Tone::dcs(0754, false))},
        {7, Make(base + 150000, base + 150000, Tone::dcs(0155, false), Tone::dcs(0155, true))},
        {8, Make(base + 162500, base + 162500, Tone::dcs(0411, true), Tone::dcs(0411, true))},
        {9, Make(base + 175000, base + 175000, Ctcss(67.0), none)},
        {10, Make(base + 187500, std::nullopt, Tone::dcs(0251, true), none, Power::Low)},
        {11, Make(base + 200000, base + 200000, Tone::dcs(0047, false), Ctcss(88.5))},
        {12, Make(base + 212500, base + 212500, Ctcss(254.1), Tone::dcs(0612, true))},
        {13, Make(base + 225000, base + 225000, Tone::dcs(0023, false), Tone::dcs(0754, true))},
        {14, Make(base + 237500, base + 237500, Ctcss(71.9), Ctcss(203.5), Power::Low, Bandwidth::Narrow)},
        {15, Make(base + 250625, base + 250625 + 100000, Ctcss(159.8), none)},
        {16, Make(base + 262500, base + 262500, none, Ctcss(97.4))},
    };
}

} // namespace

// The row ends with an empty Skip, so whatever is appended is the Power field. The refused words
// must produce an error whose text starts with "Invalid power value", checked as a prefix by rfind
// at 0.
TEST(ChirpCsvRules, ThePowerColumnTakesWattsOnly) {
    const std::string header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                               "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power\r\n";
    const std::string row = "1,,446.000000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,";
    EXPECT_EQ(ReadAsChirp(header + row + "5.0W\r\n").front().watts, 5.0);
    EXPECT_EQ(ReadAsChirp(header + row + "1W\r\n").front().watts, 1.0);
    for (const char* refused : {"High", "Low", "500mW"}) {
        try {
            ReadAsChirp(header + row + refused + "\r\n");
            ADD_FAILURE() << refused << " was read";
        } catch (const Refused& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Invalid power value", 0), 0u) << error.what();
        }
    }
}

// For each band, the test exports the sixteen channels and reads them with the layout's rules.
// Each memory must keep its number and mean the same channel. The memories are then written back
// in that program's form and must import to identical channels.
TEST(ChirpCsvRules, EveryExportedRowIsReadAndMeansTheSameChannel) {
    const struct {
        r526::BandEdges band;
        r526::TenHertz base;
    } bands[] = {{{400, 470}, 44600000}, {{136, 174}, 14600000}};
    for (const auto& b : bands) {
        const std::vector<r526::NumberedChannel> channels = VariedChannels(b.base);
        const std::string exported = r526::channelsToCsv(channels);
        std::vector<Memory> memories;
        try {
            memories = ReadAsChirp(exported);
        } catch (const Refused& error) {
            // FAIL returns from the test, so no later step runs on an empty list.
            FAIL() << error.what() << "\n" << exported;
        }
        ASSERT_EQ(memories.size(), channels.size());
        for (std::size_t i = 0; i < channels.size(); ++i) {
            EXPECT_EQ(memories[i].number, channels[i].number);
            EXPECT_EQ(MeaningOf(memories[i]), channels[i].channel) << "channel " << channels[i].number;
        }

        // Saved again there, the list imports back to the very same channels.
        const r526::ChannelCsvImport back = r526::channelsFromCsv(SavedAsChirp(memories), b.band);
        ASSERT_TRUE(back.ok()) << back.problems.front();
        EXPECT_EQ(back.channels, channels);
    }
}
