/*
 * Checks the channel CSV import and export. channelsFromCsv reads a list with named columns into
 * numbered channels for a given band, returning problems that refuse the whole list or notes about
 * values taken differently. replaceChannels writes the result into an image built by NewImage, and
 * RadioMemory::channelBytes shows a channel's 16 bytes. channelsToCsv writes programmedChannels
 * back out, and a randomized round trip requires export then import to rebuild the same image.
 */
#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/model/RadioMemory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <string>

using r526::BandEdges;
using r526::Channel;
using r526::channelsFromCsv;
using r526::channelsToCsv;
using r526::DataImage;
using r526::RadioMemory;
using r526::Tone;

namespace {

// The columns export writes, in its order, each line ending in CRLF; import finds columns by name,
// so other orders and missing columns are accepted.
const std::string Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// Builds a blank image through fillNewImage with the band's whole-MHz limits narrowed to 16 bits;
// the round trip gives the image and the import the same band so whole images can be compared.
DataImage NewImage(BandEdges band = {}) {
    r526::AppState state;
    state.bandLowMHz = static_cast<std::int16_t>(band.lowMHz);
    state.bandHighMHz = static_cast<std::int16_t>(band.highMHz);
    r526::fillNewImage(state);
    return state.image;
}

// A list with one channel row: the header, then Location 1 and these column values. A good row
// (channel 2 on 440 MHz, the other columns empty) may follow.
std::string OneRow(const std::map<std::string, std::string>& values, bool goodRowAfter = false) {
    // std::map visits columns in name order, so the header comes out sorted rather than as listed,
    // which checks that import goes by column name. Location 1 makes the tested row channel 1, and
    // since the header is file row 1 its problems are reported as row 2.
    std::string header = "Location";
    std::string row = "1";
    std::string good = "2";
    for (const auto& [column, value] : values) {
        header += "," + column;
        row += "," + value;
        // The good row repeats every column but fills only Frequency, so it is valid whatever the
        // bad row holds.
        good += "," + std::string(column == "Frequency" ? "440.0" : "");
    }
    return header + "\n" + row + "\n" + (goodRowAfter ? good + "\n" : "");
}

// Four chars hold two hex digits and the terminator; bytes are joined by single spaces to match
// the RowCase strings.
std::string Hex(const std::array<std::uint8_t, 16>& bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += (text.empty() ? "" : " ") + std::string(digits);
    }
    return text;
}

// Channel 1's bytes as Hex prints them: receive at 0-3 and transmit at 4-7 in the frequency
// codec's layout, the decode tone at 8-9 and the encode tone at 10-11.
struct RowCase {
    std::string name;
    std::map<std::string, std::string> values;
    std::string bytes; // channel 1's row after the import into a new 400-470 MHz image
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

// Duplex + and - add or subtract Offset (440.0 - 0.6 = 439.4 gives 00 00 94 43), split takes
// Offset as the transmit frequency, and off leaves transmit FF; 470 and 400 pass, so band edges
// are inside. Tone fills only encode from rToneFreq, and TSQL puts cToneFreq on both sides. In
// DtcsPolarity the first letter is transmit and the second receive. In Cross the part before -> is
// transmit (rToneFreq or DtcsCode) and after it receive (cToneFreq or RxDtcsCode). NFM clears bit
// 0x02 of byte 12 and Low clears bit 0x01.
const RowCase RowCases[] = {
    {"Simplex", {{"Frequency", "440.125000"}}, "00 25 01 44 00 25 01 44 FF FF FF FF FF FF FF FF"},
    {"DuplexPlus",
     {{"Frequency", "440.0"}, {"Duplex", "+"}, {"Offset", "5.0"}},
     "00 00 00 44 00 00 50 44 FF FF FF FF FF FF FF FF"},
    {"DuplexMinus",
     {{"Frequency", "440.0"}, {"Duplex", "-"}, {"Offset", "0.6"}},
     "00 00 00 44 00 00 94 43 FF FF FF FF FF FF FF FF"},
    {"Split",
     {{"Frequency", "440.0"}, {"Duplex", "split"}, {"Offset", "462.5625"}},
     "00 00 00 44 50 62 25 46 FF FF FF FF FF FF FF FF"},
    {"ReceiveOnly",
     {{"Frequency", "440.0"}, {"Duplex", "off"}},
     "00 00 00 44 FF FF FF FF FF FF FF FF FF FF FF FF"},
    {"EncodeTone",
     {{"Frequency", "440.0"}, {"Tone", "Tone"}, {"rToneFreq", "88.5"}},
     "00 00 00 44 00 00 00 44 FF FF 75 03 FF FF FF FF"},
    {"ToneSquelch",
     {{"Frequency", "440.0"}, {"Tone", "TSQL"}, {"cToneFreq", "100.0"}, {"rToneFreq", "67.0"}},
     "00 00 00 44 00 00 00 44 E8 03 E8 03 FF FF FF FF"},
    {"DcsNormal",
     {{"Frequency", "440.0"}, {"Tone", "DTCS"}, {"DtcsCode", "023"}, {"DtcsPolarity", "NN"}},
     "00 00 00 44 00 00 00 44 13 2E 13 2E FF FF FF FF"},
    {"DcsTransmitInverted",
     {{"Frequency", "440.0"}, {"Tone", "DTCS"}, {"DtcsCode", "754"}, {"DtcsPolarity", "RN"}},
     "00 00 00 44 00 00 00 44 EC 2F EC AF FF FF FF FF"},
    {"DecodeToneOnly",
     {{"Frequency", "440.0"}, {"Tone", "TSQL-R"}, {"rToneFreq", "67.0"}},
     "00 00 00 44 00 00 00 44 9E 02 FF FF FF FF FF FF"},
    {"DecodeDcsOnly",
     {{"Frequency", "440.0"}, {"Tone", "DTCS-R"}, {"DtcsCode", "023"}, {"DtcsPolarity", "NR"}},
     "00 00 00 44 00 00 00 44 13 AE FF FF FF FF FF FF"},
    {"CrossToneToDcs",
     {{"Frequency", "440.0"},
      {"Tone", "Cross"},
      {"CrossMode", "Tone->DTCS"},
      {"rToneFreq", "67.0"},
      {"RxDtcsCode", "023"}},
     "00 00 00 44 00 00 00 44 13 2E 9E 02 FF FF FF FF"},
    {"CrossDcsToTone",
     {{"Frequency", "440.0"},
      {"Tone", "Cross"},
      {"CrossMode", "DTCS->Tone"},
      {"DtcsCode", "023"},
      {"cToneFreq", "67.0"}},
     "00 00 00 44 00 00 00 44 9E 02 13 2E FF FF FF FF"},
    {"CrossDcsToNone",
     {{"Frequency", "440.0"}, {"Tone", "Cross"}, {"CrossMode", "DTCS->"}, {"DtcsCode", "023"}},
     "00 00 00 44 00 00 00 44 FF FF 13 2E FF FF FF FF"},
    {"CrossNoneToDcs",
     {{"Frequency", "440.0"},
      {"Tone", "Cross"},
      {"CrossMode", "->DTCS"},
      {"RxDtcsCode", "754"},
      {"DtcsPolarity", "NR"}},
     "00 00 00 44 00 00 00 44 EC AF FF FF FF FF FF FF"},
    {"CrossNoneToTone",
     {{"Frequency", "440.0"}, {"Tone", "Cross"}, {"CrossMode", "->Tone"}, {"cToneFreq", "67.0"}},
     "00 00 00 44 00 00 00 44 9E 02 FF FF FF FF FF FF"},
    {"CrossToneToTone",
     {{"Frequency", "440.0"},
      {"Tone", "Cross"},
      {"CrossMode", "Tone->Tone"},
      {"rToneFreq", "67.0"},
      {"cToneFreq", "254.1"}},
     "00 00 00 44 00 00 00 44 ED 09 9E 02 FF FF FF FF"},
    {"CrossDcsToDcs",
     {{"Frequency", "440.0"},
      {"Tone", "Cross"},
      {"CrossMode", "DTCS->DTCS"},
      {"DtcsCode", "023"},
      {"RxDtcsCode", "754"},
      {"DtcsPolarity", "RN"}},
     "00 00 00 44 00 00 00 44 EC 2F 13 AE FF FF FF FF"},
    {"NarrowFm",
     {{"Frequency", "440.0"}, {"Mode", "NFM"}},
     "00 00 00 44 00 00 00 44 FF FF FF FF FD FF FF FF"},
    {"LowPower",
     {{"Frequency", "440.0"}, {"Power", "Low"}},
     "00 00 00 44 00 00 00 44 FF FF FF FF FE FF FF FF"},
    {"FiveWattsIsHigh",
     {{"Frequency", "440.0"}, {"Power", "5.0W"}},
     "00 00 00 44 00 00 00 44 FF FF FF FF FF FF FF FF"},
    {"TwoWattsIsLow",
     {{"Frequency", "440.0"}, {"Power", "2W"}},
     "00 00 00 44 00 00 00 44 FF FF FF FF FE FF FF FF"},
    {"SnappedToTheRaster", {{"Frequency", "440.0031"}}, "00 05 00 44 00 05 00 44 FF FF FF FF FF FF FF FF"},
    {"BandEdges",
     {{"Frequency", "470"}, {"Duplex", "split"}, {"Offset", "400"}},
     "00 00 00 47 00 00 00 40 FF FF FF FF FF FF FF FF"},
};

struct ProblemCase {
    std::string name;
    std::map<std::string, std::string> values;
    std::string problem;
};

void PrintTo(const ProblemCase& c, std::ostream* os) {
    *os << c.name;
}

// Each message names the file row, the column and its text, then the reason. Duplex + and - report
// the computed transmit frequency (440 + 40 = 480.00000), split does not since Offset already is
// that frequency, and 440 - 500 gets its own below-zero reason.
const ProblemCase ProblemCases[] = {
    {"AboveTheBand", {{"Frequency", "480.0"}}, "row 2, Frequency 480.0: outside the band 400-470 MHz"},
    {"BelowTheBand", {{"Frequency", "146.52"}}, "row 2, Frequency 146.52: outside the band 400-470 MHz"},
    {"NotAFrequency", {{"Frequency", "44O.1"}}, "row 2, Frequency 44O.1: not a frequency in MHz"},
    {"NoFrequency", {{"Frequency", ""}}, "row 2, Frequency: empty; every channel needs a receive frequency"},
    {"TransmitOutOfBand",
     {{"Frequency", "440.0"}, {"Duplex", "+"}, {"Offset", "40"}},
     "row 2, Offset 40: the transmit frequency 480.00000 MHz is outside the band 400-470 MHz"},
    {"SplitOutOfBand",
     {{"Frequency", "440.0"}, {"Duplex", "split"}, {"Offset", "145.0"}},
     "row 2, Offset 145.0: the transmit frequency is outside the band 400-470 MHz"},
    {"TransmitBelowZero",
     {{"Frequency", "440.0"}, {"Duplex", "-"}, {"Offset", "500"}},
     "row 2, Offset 500: the transmit frequency is below 0 MHz"},
    {"NoOffset", {{"Frequency", "440.0"}, {"Duplex", "+"}}, "row 2, Duplex +: needs the Offset column"},
    {"UnknownDuplex",
     {{"Frequency", "440.0"}, {"Duplex", "both"}},
     "row 2, Duplex both: not a duplex this radio has (empty, +, -, split or off)"},
    {"ToneNotInTheList",
     {{"Frequency", "440.0"}, {"Tone", "Tone"}, {"rToneFreq", "159.9"}},
     "row 2, rToneFreq 159.9: not a tone this radio has"},
    {"DcsNotInTheList",
     {{"Frequency", "440.0"}, {"Tone", "DTCS"}, {"DtcsCode", "024"}},
     "row 2, DtcsCode 024: not a DCS code this radio has"},
    {"BadPolarity",
     {{"Frequency", "440.0"}, {"Tone", "DTCS-R"}, {"DtcsPolarity", "NX"}},
     "row 2, DtcsPolarity NX: not a polarity pair (NN, NR, RN or RR)"},
    {"UnknownToneMode",
     {{"Frequency", "440.0"}, {"Tone", "DV"}},
     "row 2, Tone DV: not a tone mode this radio has"},
    {"UnknownCrossMode",
     {{"Frequency", "440.0"}, {"Tone", "Cross"}, {"CrossMode", "Tone->DV"}},
     "row 2, CrossMode Tone->DV: not a cross mode this radio has"},
    {"AmplitudeModulation",
     {{"Frequency", "440.0"}, {"Mode", "AM"}},
     "row 2, Mode AM: the radio has FM (wide) and NFM (narrow) only"},
    {"UnknownPower",
     {{"Frequency", "440.0"}, {"Power", "Mid"}},
     "row 2, Power Mid: not High, Low or a wattage such as 5.0W"},
};

} // namespace

class CsvRows : public testing::TestWithParam<RowCase> {};

// The expected strings also depend on what NewImage leaves in the bytes a channel does not set,
// since replaceChannels writes onto that image.
TEST_P(CsvRows, GiveTheChannelBytes) {
    const RowCase& c = GetParam();
    const auto imported = channelsFromCsv(OneRow(c.values), {400, 470});
    // gtest streams the message only on failure, so problems.front() is read only when the list
    // was refused and holds a problem.
    ASSERT_TRUE(imported.ok()) << imported.problems.front();
    DataImage image = NewImage();
    r526::replaceChannels(image, imported.channels);
    EXPECT_EQ(Hex(RadioMemory(image).channelBytes(1)), c.bytes);
    // 0x3D0 is expected to read 0x01 once channel 1 alone is imported; ImportReplacesEveryChannel
    // checks it for another set of channels.
    EXPECT_EQ(image[0x3D0], 0x01);
}

INSTANTIATE_TEST_SUITE_P(ChannelCsv, CsvRows, testing::ValuesIn(RowCases),
                         [](const auto& info) { return info.param.name; });

class CsvProblems : public testing::TestWithParam<ProblemCase> {};

// Exactly one problem is expected because the good row adds none, and still no channel comes back.
TEST_P(CsvProblems, RefuseTheWholeList) {
    const ProblemCase& c = GetParam();
    // The good row after the bad one is not taken either.
    const auto imported = channelsFromCsv(OneRow(c.values, true), {400, 470});
    EXPECT_FALSE(imported.ok());
    EXPECT_TRUE(imported.channels.empty());
    ASSERT_EQ(imported.problems.size(), 1u) << imported.problems.back();
    EXPECT_EQ(imported.problems.front(), c.problem);
}

INSTANTIATE_TEST_SUITE_P(ChannelCsv, CsvProblems, testing::ValuesIn(ProblemCases),
                         [](const auto& info) { return info.param.name; });

TEST(ChannelCsv, EveryProblemOfEveryRowIsListed) {
    // Row 3's rToneFreq problem comes before its Mode problem though Mode is earlier in the
    // header, so within a row problems are not in column order.
    const auto imported = channelsFromCsv("Frequency,Mode,rToneFreq,Tone\n"
                                          "480,FM,,\n"
                                          "440,AM,100.1,Tone\n",
                                          {400, 470});
    EXPECT_EQ(imported.problems, (std::vector<std::string>{
                                     "row 2, Frequency 480: outside the band 400-470 MHz",
                                     "row 3, rToneFreq 100.1: not a tone this radio has",
                                     "row 3, Mode AM: the radio has FM (wide) and NFM (narrow) only",
                                 }));
}

TEST(ChannelCsv, TextThatIsNoChannelListIsRefused) {
    // Each of these gives a single problem: empty text, a first row with no Frequency column, or a
    // quote left open, reported at the row where it starts.
    const std::pair<std::string, std::string> cases[] = {
        {"", "no channel list: the text is empty"},
        {"hello world\n", "row 1: no Frequency column, so this is not a channel list"},
        {"Frequency\n\"440\n", "row 2: a quoted field is not closed"},
    };
    for (const auto& [text, problem] : cases) {
        const auto imported = channelsFromCsv(text, {400, 470});
        ASSERT_EQ(imported.problems.size(), 1u) << text;
        EXPECT_EQ(imported.problems.front(), problem);
    }
}

// Seventeen rows give one problem for the count, not one per row.
TEST(ChannelCsv, MoreThanSixteenRowsIsAProblem) {
    std::string text = "Location,Frequency\n";
    for (int i = 1; i <= 17; ++i)
        text += std::to_string(i) + ",440.0\n";
    const auto imported = channelsFromCsv(text, {400, 470});
    EXPECT_EQ(imported.problems, (std::vector<std::string>{"the list has 17 channels; the radio has 16"}));
}

TEST(ChannelCsv, RowsGoToTheirLocationOrElseInFileOrder) {
    // Valid Location values place each row and channels come back ordered by number, so 5 then 3
    // yields channel 3 first; frequencies are in 10 Hz units, 441.0 MHz being 44100000.
    const auto byLocation = channelsFromCsv("Location,Frequency\n5,440.0\n3,441.0\n", {400, 470});
    ASSERT_TRUE(byLocation.ok());
    ASSERT_EQ(byLocation.channels.size(), 2u);
    EXPECT_EQ(byLocation.channels[0].number, 3);
    EXPECT_EQ(byLocation.channels[0].channel.receive, 44100000u);
    EXPECT_EQ(byLocation.channels[1].number, 5);
    EXPECT_TRUE(byLocation.notes.empty());

    // A Location of 0 or 120, a repeated 4, or no Location column at all makes import number the
    // rows 1, 2, ... in file order, with one note.
    for (const std::string& text : {std::string("Location,Frequency\n0,440.0\n1,441.0\n"),
                                    std::string("Location,Frequency\n4,440.0\n4,441.0\n"),
                                    std::string("Location,Frequency\n120,440.0\n121,441.0\n"),
                                    std::string("Frequency\n440.0\n441.0\n")}) {
        const auto inOrder = channelsFromCsv(text, {400, 470});
        ASSERT_TRUE(inOrder.ok()) << text;
        ASSERT_EQ(inOrder.channels.size(), 2u);
        EXPECT_EQ(inOrder.channels[0].number, 1);
        EXPECT_EQ(inOrder.channels[0].channel.receive, 44000000u);
        EXPECT_EQ(inOrder.channels[1].number, 2);
        EXPECT_EQ(inOrder.notes,
                  (std::vector<std::string>{"Location does not number the rows 1-16 each once, so "
                                            "they go into channels 1-2 in file order"}));
    }
}

TEST(ChannelCsv, NotesSayWhatWasTakenDifferentlyOrLeftOut) {
    // TStep is taken without a note while Name and Comment are named as left out.
    const auto imported = channelsFromCsv("Location,Name,Frequency,Duplex,Tone,rToneFreq,Comment,TStep\n"
                                          "1,Repeater,440.0031,off,Tone,88.5,,12.5\n"
                                          "2,Simplex,441.0,,,,hilltop,12.5\n",
                                          {400, 470});
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(imported.notes, (std::vector<std::string>{
                                  "row 2: Frequency 440.0031 kept as 440.00500 MHz, the nearest channel step",
                                  "row 2: receives only, so its transmit tone 88.5 is left out",
                                  "columns the radio has no place for are left out: Name, Comment",
                              }));
    // With Duplex off, transmit is std::nullopt rather than a copy of receive, and encode stays
    // the default Tone.
    EXPECT_EQ(imported.channels[0].channel.encode, Tone());
    EXPECT_EQ(imported.channels[0].channel.transmit, std::nullopt);
}

TEST(ChannelCsv, ASpreadsheetSavedListWithReorderedAndMissingColumns) {
    // Saved by a spreadsheet: byte-order mark, CRLF, every field quoted, a comma inside a name,
    // columns in another order and no RxDtcsCode, CrossMode or Power.
    const std::string text =
        "\xEF\xBB\xBF"
        "\"Frequency\",\"Location\",\"Name\",\"Tone\",\"DtcsCode\",\"DtcsPolarity\","
        "\"Duplex\",\"Offset\",\"Mode\",\"cToneFreq\"\r\n"
        "\"446.006250\",\"2\",\"Base, north\",\"DTCS\",\"754\",\"NR\",\"\",\"0.000000\",\"NFM\","
        "\"88.5\"\r\n"
        "\"462.562500\",\"1\",\"\"\"Club\"\"\",\"TSQL\",\"023\",\"NN\",\"+\",\"5.000000\","
        "\"FM\",\"151.4\"\r\n";
    // Location 2 comes first in the file but channels come back by number; missing Power gives
    // High, and TSQL takes cToneFreq 151.4 for both sides and ignores DtcsCode.
    const auto imported = channelsFromCsv(text, {400, 470});
    ASSERT_TRUE(imported.ok()) << imported.problems.front();
    ASSERT_EQ(imported.channels.size(), 2u);
    const Channel first{46256250,          46756250,          Tone::ctcss(1514),
                        Tone::ctcss(1514), r526::Power::High, r526::Bandwidth::Wide};
    // 0754 is an octal literal, so it is the code 754 as written; NR makes the receive side
    // inverted, hence true for decode and false for encode.
    const Channel second{44600625,
                         44600625,
                         Tone::dcs(0754, true),
                         Tone::dcs(0754, false),
                         r526::Power::High,
                         r526::Bandwidth::Narrow};
    EXPECT_EQ(imported.channels[0], (r526::NumberedChannel{1, first}));
    EXPECT_EQ(imported.channels[1], (r526::NumberedChannel{2, second}));
    EXPECT_EQ(imported.notes,
              (std::vector<std::string>{"columns the radio has no place for are left out: Name"}));
}

TEST(ChannelCsv, ExportWritesEveryRequiredColumn) {
    DataImage image = NewImage();
    RadioMemory memory(image);
    memory.setChannel(1, {44012500, 44012500, Tone(), Tone(), r526::Power::High, r526::Bandwidth::Wide});
    memory.setChannel(
        2, {44600625, std::nullopt, Tone::ctcss(670), Tone(), r526::Power::Low, r526::Bandwidth::Narrow});
    memory.setChannel(3, {43500000, 43000000, Tone::dcs(0754, false), Tone::dcs(0754, true),
                          r526::Power::High, r526::Bandwidth::Wide});
    memory.setChannel(16, {44000500, 44500000, Tone::dcs(023, false), Tone::ctcss(885), r526::Power::High,
                           r526::Bandwidth::Wide});
    // Unset channels are skipped and rows follow channel number. Columns a channel does not use
    // still carry fixed values (88.5, 023, NN, Tone->Tone). TStep follows the raster the frequency
    // lies on: 6.25 for 446.00625, 5.0 for 440.005 and 12.5 for 440.125. High and Low are written
    // as 5.0W and 1.0W.
    EXPECT_EQ(channelsToCsv(r526::programmedChannels(image)),
              Header +
                  "\r\n"
                  "1,,440.125000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.5,,5.0W,,,,,\r\n"
                  "2,,446.006250,off,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,NFM,6.25,,1.0W,,,,,\r\n"
                  "3,,435.000000,-,5.000000,DTCS,88.5,88.5,754,RN,754,Tone->Tone,FM,12.5,,5.0W,,,,,\r\n"
                  "16,,440.005000,+,4.995000,Cross,88.5,88.5,023,NN,023,Tone->DTCS,FM,5.0,,5.0W,,,,,\r\n");
}

TEST(ChannelCsv, ExportThenImportGivesBackTheSameChannelBytes) {
    // A fixed seed makes the 300 rounds the same on every run, so a failure can be reproduced from
    // the printed text.
    std::mt19937 random(526);
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const BandEdges band{136, 520};
    // A frequency on the 5 kHz or the 6.25 kHz raster inside the band.
    const auto frequency = [&] {
        // In 10 Hz units 500 and 625 are the 5 kHz and 6.25 kHz steps; first rounds the low edge
        // up to a step and last rounds the high edge down, e.g. 136 MHz is 13600000, exactly step
        // 21760 of 625.
        const int step = pick(0, 1) ? 500 : 625;
        const int first = (band.lowMHz * 100000 + step - 1) / step;
        const int last = band.highMHz * 100000 / step;
        return static_cast<std::uint32_t>(pick(first, last) * step);
    };
    for (int round = 0; round < 300; ++round) {
        DataImage image = NewImage(band);
        RadioMemory memory(image);
        for (int n = 1; n <= 16; ++n) {
            // About one channel in four stays unprogrammed, so export and import must handle gaps.
            if (pick(0, 3) == 0)
                continue;
            Channel channel;
            channel.receive = frequency();
            const int duplex = pick(0, 2);
            // 0 leaves transmit unset, 1 makes it simplex and 2 picks a separate frequency; encode
            // is set only with a transmit frequency because import drops it on receive-only rows
            // with a note.
            if (duplex == 1)
                channel.transmit = channel.receive;
            if (duplex == 2)
                channel.transmit = frequency();
            channel.decode = *Tone::fromListIndex(pick(0, Tone::ListSize - 1));
            if (channel.transmit)
                channel.encode = *Tone::fromListIndex(pick(0, Tone::ListSize - 1));
            channel.power = pick(0, 1) ? r526::Power::High : r526::Power::Low;
            channel.bandwidth = pick(0, 1) ? r526::Bandwidth::Wide : r526::Bandwidth::Narrow;
            memory.setChannel(n, channel);
        }
        const std::string text = channelsToCsv(r526::programmedChannels(image));
        const auto imported = channelsFromCsv(text, band);
        ASSERT_TRUE(imported.ok()) << imported.problems.front() << "\n" << text;
        EXPECT_TRUE(imported.notes.empty()) << imported.notes.front();
        DataImage back = NewImage(band);
        r526::replaceChannels(back, imported.channels);
        // Equal whole images mean export and import together lose nothing the generated channels
        // hold.
        ASSERT_EQ(back, image) << text;
    }
}

TEST(ChannelCsv, ImportReplacesEveryChannel) {
    DataImage image = NewImage();
    RadioMemory memory(image);
    memory.setChannel(1, {44000000, 44000000, Tone(), Tone(), r526::Power::High, r526::Bandwidth::Wide});
    memory.setChannel(9, {44000000, 44000000, Tone(), Tone(), r526::Power::High, r526::Bandwidth::Wide});
    const auto imported = channelsFromCsv("Location,Frequency\n2,450.0\n", {400, 470});
    ASSERT_TRUE(imported.ok());
    r526::replaceChannels(image, imported.channels);
    // Channels 1 and 9 were programmed before, so replaceChannels clears every channel the list
    // leaves out.
    EXPECT_FALSE(memory.channel(1).present());
    EXPECT_FALSE(memory.channel(9).present());
    EXPECT_EQ(memory.channel(2).receive, 45000000u);
    // These bytes follow the new set of channels rather than keeping values from channels 1 and 9.
    EXPECT_EQ(image[0x3D0], 0x02);
    EXPECT_EQ(image[0x3D1], 0x00);
}

TEST(ChannelCsv, ProblemsAndNotesInChinese) {
    const auto refused = channelsFromCsv("Frequency,Mode,rToneFreq,Tone,Duplex,Offset\n"
                                         "480,FM,,,,\n"
                                         "440,AM,159.9,Tone,+,40\n",
                                         {400, 470}, r526::Language::Chinese);
    // Chinese messages keep column names and values as written and use full-width punctuation.
    EXPECT_EQ(refused.problems, (std::vector<std::string>{
                                    "第 2 行，Frequency 480：超出频段 400-470 MHz",
                                    "第 3 行，Offset 40：发射频率 480.00000 MHz 超出频段 400-470 MHz",
                                    "第 3 行，rToneFreq 159.9：不是本机的亚音频率",
                                    "第 3 行，Mode AM：本机只有 FM（宽带）和 NFM（窄带）",
                                }));

    const auto taken = channelsFromCsv("Location,Name,Frequency,Duplex,Tone,rToneFreq\n"
                                       "0,Repeater,440.0031,off,Tone,88.5\n",
                                       {400, 470}, r526::Language::Chinese);
    ASSERT_TRUE(taken.ok());
    // Location 0 brings the file-order note, here 1-1 since only one row is taken.
    EXPECT_EQ(taken.notes, (std::vector<std::string>{
                               "第 2 行：Frequency 440.0031 取为最近的信道步进 440.00500 MHz",
                               "第 2 行：只接收，因此其发射亚音 88.5 已略去",
                               "Location 没有把各行编为 1-16 且各只一次，因此各行按文件顺序放入信道 1-1",
                               "本机无处存放的列已略去：Name",
                           }));

    const std::pair<std::string, std::string> noList[] = {
        {"", "不是信道列表：文本为空"},
        {"hello world\n", "第 1 行：没有 Frequency 列，因此不是信道列表"},
        {"Frequency\n\"440\n", "第 2 行：带引号的字段没有结束"},
    };
    for (const auto& [text, problem] : noList)
        EXPECT_EQ(channelsFromCsv(text, {400, 470}, r526::Language::Chinese).problems,
                  std::vector<std::string>{problem})
            << text;
}
