/*
 * Tests import-csv and export-csv on files of a scratch folder: an exact export of a known image
 * and its round trip, the per-row problems that stop an import, and a base file's band and
 * options. It also tests the --fit and --rows choices over two shared lists of the test data. In
 * each failing case the test checks that an existing output keeps its bytes and that no new output
 * is made.
 */
#include "ChannelFixture.h"
#include "InProcessCliTest.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using r526::DataImage;

namespace {

// Channel lists in and out of data files, with the tool run in-process.
class CsvCommandsTest : public InProcessCliTest {
  protected:
    // Text goes to disk byte for byte, so the line endings in the test strings, \n or \r\n, reach
    // the tool unchanged.
    static void writeText(const std::string& path, const std::string& text) {
        r526::writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    static std::string readText(const std::string& path) {
        const auto bytes = r526::readWholeFile(path);
        return std::string(bytes.begin(), bytes.end());
    }

    static DataImage readImage(const std::string& path) {
        return r526::parseDataFile(r526::readWholeFile(path));
    }

    // buildDataFile wraps the image in the data-file format that readImage parses back.
    static void writeImage(const std::string& path, const DataImage& image) {
        r526::writeFileAtomically(path, r526::buildDataFile(image));
    }
};

// The band edges are narrowed to int16_t before fillNewImage builds the image of that band;
// 400-470 matches the band the tool reports for a new image.
DataImage newImage(int low = 400, int high = 470) {
    r526::AppState state;
    state.bandLowMHz = static_cast<std::int16_t>(low);
    state.bandHighMHz = static_cast<std::int16_t>(high);
    r526::fillNewImage(state);
    return state.image;
}

// Channels 1, 2 and 7 of a 400-470 MHz image, with tones, a repeater shift and a receive-only channel.
DataImage ThreeChannelImage() {
    // Channels 1 and 2 get their presence bits set after programChannel, and channel 7 is set as a
    // whole through RadioMemory. Frequencies are in 10 Hz units: 43500000 is 435 MHz receive and
    // 43000000 is 430 MHz transmit, which export shows as duplex - with offset 5. The 023 given to
    // Tone::dcs is an octal literal in C++, and export writes it as DtcsCode 023.
    DataImage image = newImage();
    programChannel(image, 1, "400.00000");
    programChannel(image, 2, "446.00625", 0xFC);
    r526::RadioMemory memory(image);
    memory.setPresenceBit(1, true);
    memory.setPresenceBit(2, true);
    memory.setChannel(7, {43500000, 43000000, r526::Tone::ctcss(885), r526::Tone::dcs(023, true),
                          r526::Power::High, r526::Bandwidth::Wide});
    // Channel 1 only decodes a tone, which export writes as Cross with CrossMode ->Tone and
    // cToneFreq 67.0.
    memory.setDecodeTone(1, r526::Tone::ctcss(670));
    // With no transmit frequency, channel 2 is receive only and is exported with duplex off.
    memory.clearTransmitFrequency(2);
    return image;
}

// The columns that export writes, each line ended by CRLF. Columns the radio has no place for,
// such as Name and Comment, still appear and stay empty in every row.
const char* const Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

} // namespace

// Export must give exactly these rows and print nothing. Channel 2, set with 0xFC, shows as NFM
// with a 6.25 step and 1.0W, and channels 1 and 7 as FM with 12.5 and 5.0W. Importing the rows
// must rebuild the image byte for byte.
TEST_F(CsvCommandsTest, ExportWritesTheChannelsAndImportGivesBackTheSameImage) {
    const DataImage image = ThreeChannelImage();
    writeImage("three.dat", image);
    const Result exported = run({"export-csv", "three.dat", "three.csv"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out + exported.err, "");
    EXPECT_EQ(readText("three.csv"),
              std::string(Header) +
                  "1,,400.000000,,0.000000,Cross,88.5,67.0,023,NN,023,->Tone,FM,12.5,,5.0W,,,,,\r\n"
                  "2,,446.006250,off,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,6.25,,1.0W,,,,,\r\n"
                  "7,,435.000000,-,5.000000,Cross,88.5,88.5,023,RN,023,DTCS->Tone,FM,12.5,,5.0W,,,,,\r\n");

    const Result imported = run({"import-csv", "three.csv", "back.dat"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out + imported.err, "");
    EXPECT_EQ(readImage("back.dat"), image);
}

TEST_F(CsvCommandsTest, ProblemsArePrintedOneALineAndNothingIsWritten) {
    writeText("bad.csv", "Location,Frequency,Tone,rToneFreq,Mode\n"
                         "1,440.0,Tone,159.9,FM\n"
                         "2,480.0,,,AM\n");
    writeImage("old.dat", ThreeChannelImage());
    const auto before = r526::readWholeFile("old.dat");
    for (const char* output : {"old.dat", "new.dat"}) {
        const Result result = run({"import-csv", "bad.csv", output});
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "bad.csv: row 2, rToneFreq 159.9: not a tone this radio has\n"
                              "bad.csv: row 3, Frequency 480.0: outside the band 400-470 MHz\n"
                              "bad.csv: row 3, Mode AM: the radio has FM (wide) and NFM (narrow) only\n");
    }
    EXPECT_EQ(r526::readWholeFile("old.dat"), before);
    EXPECT_FALSE(fs::exists("new.dat"));
}

// The list has no Location column, so its one row goes into channel 1. Channels 2 and 7 of the
// base are gone, while its band and squelch level stay. 146.52 MHz comes back as 14652000 in 10 Hz
// units. The notes on placement and on left-out columns go to standard output, not to the error
// output.
TEST_F(CsvCommandsTest, TheBaseFileKeepsItsOptionsAndBandAndLosesItsOtherChannels) {
    DataImage base = ThreeChannelImage();
    r526::RadioMemory(base).setBand({136, 174});
    r526::RadioMemory(base).setSquelchLevel(7);
    writeImage("base.dat", base);
    writeText("list.csv", "Frequency,Name\n146.52,Calling\n");

    const Result result = run({"import-csv", "list.csv", "out.dat", "--base", "base.dat"});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out,
              "list.csv: Location does not number the rows 1-16 each once, so they go into channels "
              "1-1 in file order\n"
              "list.csv: columns the radio has no place for are left out: Name\n");
    const DataImage out = readImage("out.dat");
    const r526::RadioMemoryView memory(out);
    EXPECT_EQ(memory.band(), (r526::BandEdges{136, 174}));
    EXPECT_EQ(memory.squelchLevel(), 7);
    EXPECT_EQ(memory.channel(1).receive, 14652000u);
    EXPECT_FALSE(memory.channel(2).present());
    EXPECT_FALSE(memory.channel(7).present());
    EXPECT_EQ(out[0x3D0], 0x01);

    // The same list does not fit the default band of a new image.
    EXPECT_EQ(run({"import-csv", "list.csv", "x.dat"}).err,
              "list.csv: row 2, Frequency 146.52: outside the band 400-470 MHz\n");
    // --band gives a new image the VHF band, so the same list imports.
    ASSERT_EQ(run({"import-csv", "list.csv", "y.dat", "--band", "136-174"}).code, 0);
    EXPECT_EQ(r526::RadioMemoryView(readImage("y.dat")).band(), (r526::BandEdges{136, 174}));
}

// Each case must fail with its code and error prefix and make neither output. Calls that cannot be
// valid exit 1, and missing or wrong files exit 2. A text without a Frequency column is refused as
// a list, and a CSV given where a data file belongs is refused as Incorrect File Type.
TEST_F(CsvCommandsTest, WrongCallsAndUnreadableFiles) {
    writeText("list.csv", "Frequency\n440.0\n");
    writeText("notes.txt", "just some text\n");
    writeImage("base.dat", newImage());
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"import-csv", "list.csv", "x.dat", "--base", "base.dat", "--band", "136-174"},
         1,
         "r526-cli import-csv: --band and --base exclude each other"},
        {{"import-csv", "list.csv", "x.dat", "--band", "470-400"}, 1, "r526-cli import-csv: --band must be"},
        {{"import-csv", "list.csv"}, 1, "r526-cli import-csv: missing argument"},
        {{"import-csv", "missing.csv", "x.dat"}, 2, "missing.csv: No such file"},
        {{"import-csv", "list.csv", "x.dat", "--base", "missing.dat"}, 2, "missing.dat: No such file"},
        {{"import-csv", "list.csv", "x.dat", "--base", "list.csv"}, 2, "Incorrect File Type."},
        {{"import-csv", "notes.txt", "x.dat"},
         2,
         "notes.txt: row 1: no Frequency column, so this is not a channel list"},
        {{"export-csv", "list.csv", "x.csv"}, 2, "Incorrect File Type."},
        {{"export-csv", "missing.dat", "x.csv"}, 2, "missing.dat: No such file"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, c.code) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
        EXPECT_FALSE(fs::exists("x.dat"));
        EXPECT_FALSE(fs::exists("x.csv"));
    }
}

namespace {

// A shared list of 22 rows numbered from 0 over two bands (2 m, marine, weather, railroad and
// airband beside 70 cm, GMRS and PMR), and the 22 FRS/GMRS channels numbered 1-22.
const std::string ClubList = R526_TEST_DATA "/channel-lists/club-two-bands.csv";
// R526_TEST_DATA is a string macro joined to the literal at compile time.
const std::string FrsList = R526_TEST_DATA "/channel-lists/frs-gmrs.csv";

// Splits at each newline. Text after the last newline is not returned, so a final line without one
// is dropped.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A channel without a receive frequency counts as 0, so the vector has 16 entries and empty
// channels show as trailing zeros.
std::vector<r526::TenHertz> Receives(const DataImage& image) {
    std::vector<r526::TenHertz> receives;
    const r526::RadioMemoryView memory(image);
    for (int n = 1; n <= 16; ++n)
        receives.push_back(memory.channel(n).receive.value_or(0));
    return receives;
}

} // namespace

// The UHF run leaves out 12 of the 22 rows and fills channels 1-10 in file order, leaving the
// other six empty. A row with two problems lists both on one line, joined by "; ". The VHF run
// leaves out 13 rows and fills nine channels.
TEST_F(CsvCommandsTest, FitTakesTheRowsOfTheBandAndNamesEveryRowLeftOut) {
    const Result uhf = run({"import-csv", ClubList, "uhf.dat", "--fit"});
    ASSERT_EQ(uhf.code, 0) << uhf.err;
    const std::vector<std::string> leftOut = Lines(uhf.err);
    ASSERT_EQ(leftOut.size(), 12u) << uhf.err;
    EXPECT_EQ(leftOut[0], ClubList + ": row 2 left out: Frequency 146.520000: outside the band 400-470 MHz");
    EXPECT_EQ(leftOut[7], ClubList + ": row 9 left out: Frequency 121.500000: outside the band 400-470 MHz; "
                                     "Mode AM: the radio has FM (wide) and NFM (narrow) only");
    EXPECT_EQ(leftOut[10],
              ClubList + ": row 21 left out: Frequency 927.000000: outside the band 400-470 MHz");
    EXPECT_EQ(leftOut[11],
              ClubList + ": row 23 left out: Frequency 151.820000: outside the band 400-470 MHz");
    EXPECT_EQ(Receives(readImage("uhf.dat")),
              (std::vector<r526::TenHertz>{44600000, 44650000, 44210000, 44345000, 46256250, 46255000,
                                           46756250, 44600625, 44609375, 45180000, 0, 0, 0, 0, 0, 0}));
    // The tenth channel taken, 451.80 MHz, keeps its 103.5 Hz encode tone and high power, while
    // channel 5 has low power.
    const r526::Channel business = r526::RadioMemoryView(readImage("uhf.dat")).channel(10);
    EXPECT_EQ(business.encode, r526::Tone::ctcss(1035));
    EXPECT_EQ(business.power, r526::Power::High);
    EXPECT_EQ(r526::RadioMemoryView(readImage("uhf.dat")).channel(5).power, r526::Power::Low);
    EXPECT_NE(uhf.out.find("in file order"), std::string::npos);

    // The same list into a VHF radio takes the other band; the airband row and the tone this
    // radio does not have stay out.
    const Result vhf = run({"import-csv", ClubList, "vhf.dat", "--fit", "--band", "136-174"});
    ASSERT_EQ(vhf.code, 0) << vhf.err;
    EXPECT_EQ(Lines(vhf.err).size(), 13u);
    EXPECT_NE(vhf.err.find("row 11 left out: rToneFreq 110.0: not a tone this radio has\n"),
              std::string::npos);
    EXPECT_EQ(Receives(readImage("vhf.dat")),
              (std::vector<r526::TenHertz>{14652000, 14655000, 14694000, 14730000, 15680000, 15645000,
                                           16255000, 16021500, 15182000, 0, 0, 0, 0, 0, 0, 0}));
}

// All 22 rows fit the default band, so --fit takes the first 16 and names each later row, file
// rows 18 to 23 counting the header as row 1, with the same reason.
TEST_F(CsvCommandsTest, FitStopsAtSixteenChannels) {
    const Result result = run({"import-csv", FrsList, "frs.dat", "--fit"});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<std::string> leftOut = Lines(result.err);
    ASSERT_EQ(leftOut.size(), 6u);
    for (std::size_t i = 0; i < leftOut.size(); ++i)
        EXPECT_EQ(leftOut[i], FrsList + ": row " + std::to_string(18 + i) +
                                  " left out: 16 channels were taken from the rows before it");
    const r526::DataImage frs = readImage("frs.dat");
    const r526::RadioMemoryView memory(frs);
    EXPECT_EQ(memory.channel(1).receive, 46256250u);
    EXPECT_EQ(memory.channel(8).bandwidth, r526::Bandwidth::Narrow);
    EXPECT_EQ(memory.channel(16).receive, 46257500u);
    // Locations 1-16 place the rows themselves.
    EXPECT_EQ(result.out.find("in file order"), std::string::npos);
}

// --rows takes file rows by number, and order and repeats do not change the result. Both 12-20,22
// and 22,12-20,14 give ten channels, with 451.80 MHz in channel 10. After each success old.dat is
// rewritten for the next case; after each failure it must still hold its first bytes.
TEST_F(CsvCommandsTest, RowsTakesTheNamedRowsOnly) {
    writeImage("old.dat", ThreeChannelImage());
    const auto before = r526::readWholeFile("old.dat");
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"--rows", "12-20,22"}, 0, ""},
        {{"--rows", "22,12-20,14"}, 0, ""},
        {{"--rows", "11-13"},
         2,
         "row 11, Frequency 145.230000: outside the band 400-470 MHz\n"
         "row 11, rToneFreq 110.0: not a tone this radio has\n"},
        {{"--rows", "1,12,30"},
         2,
         "row 1 holds no channel of the list\nrow 30 holds no channel of the list\n"},
        {{"--rows", "2-23"}, 2, "row 2, Frequency 146.520000: outside the band 400-470 MHz\n"},
        {{"--rows", "2-23", "--fit"}, 0, ""},
        {{"--rows", "12-9"}, 1, "r526-cli import-csv: --rows must be row numbers and ranges such as 2-9,14"},
        {{"--rows", "x"}, 1, "r526-cli import-csv: --rows must be"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"import-csv", ClubList, "old.dat"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = run(args);
        EXPECT_EQ(result.code, c.code) << c.args[1] << ": " << result.err;
        if (c.code == 0) {
            EXPECT_EQ(Receives(readImage("old.dat"))[9], 45180000u) << c.args[1];
            writeImage("old.dat", ThreeChannelImage());
            continue;
        }
        std::string expected = c.err;
        // Code-2 errors come one per line, each prefixed by the list's path; code-1 errors are
        // call errors and are compared as written. Only the start of the output is compared, so
        // 2-23 may report more rows than its first.
        if (c.code == 2) {
            expected.clear();
            for (const std::string& line : Lines(c.err))
                expected += ClubList + ": " + line + "\n";
        }
        EXPECT_EQ(result.err.rfind(expected, 0), 0u) << result.err;
        EXPECT_EQ(r526::readWholeFile("old.dat"), before) << c.args[1];
    }
    // More rows than channels.
    const Result many = run({"import-csv", FrsList, "x.dat", "--rows", "2-19"});
    // Rows 2-19 are 18 rows, two more than the radio's channels, so the import is refused and
    // x.dat is not made.
    EXPECT_EQ(many.code, 2);
    EXPECT_EQ(many.err, FrsList + ": 18 rows are chosen; the radio has 16 channels\n");
    EXPECT_FALSE(fs::exists("x.dat"));
}

// Each case exits 2, and only the last error line is compared: a list whose rows all fall outside
// the band, a list of empty rows, and a header alone. The existing file keeps its bytes and no new
// one is made.
TEST_F(CsvCommandsTest, NothingIsWrittenWhenNoRowFitsOrTheListIsEmpty) {
    writeImage("old.dat", ThreeChannelImage());
    const auto before = r526::readWholeFile("old.dat");
    writeText("commas.csv", ",,,,\r\n,,,,\r\n");
    writeText("header.csv", "Location,Name,Frequency,Duplex,Offset\r\n");
    const struct {
        std::vector<std::string> args;
        std::string lastLine;
    } cases[] = {
        {{"import-csv", FrsList, "old.dat", "--fit", "--band", "136-174"},
         FrsList + ": no row of the list can be taken"},
        {{"import-csv", FrsList, "new.dat", "--fit", "--band", "136-174"},
         FrsList + ": no row of the list can be taken"},
        {{"import-csv", "commas.csv", "new.dat"}, "commas.csv: the list holds no channels"},
        {{"import-csv", "header.csv", "old.dat"}, "header.csv: the list holds no channels"},
        {{"import-csv", "header.csv", "new.dat", "--fit"}, "header.csv: the list holds no channels"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.code, 2) << c.args[1];
        const std::vector<std::string> lines = Lines(result.err);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), c.lastLine);
        EXPECT_EQ(r526::readWholeFile("old.dat"), before);
        EXPECT_FALSE(fs::exists("new.dat"));
    }
}
