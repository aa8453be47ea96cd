/*
 * Runs the command-line tool in-process on files of a scratch folder and checks its exact output:
 * the text and JSON views of new and imported data files, byte-exact raw export and import, and
 * the help and version texts. A table of error cases checks each exit code, the start of the error
 * text and that nothing reaches standard output. There, code 1 marks a bad call, 2 unreadable or
 * wrong input (and diff's bad calls), and 4 an output that could not be written.
 */
#include "ChannelFixture.h"
#include "InProcessCliTest.h"
#include "cli/CommandTable.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Gives these tests one fixture name; run, Result and folder_ all come from InProcessCliTest.
class CliTest : public InProcessCliTest {};

// A new 400-470 MHz image with channels 1-5 programmed.
r526::DataImage fiveChannelImage() {
    r526::AppState state;
    r526::fillNewImage(state);
    // One frequency per channel, from the bottom edge of the band to just under its top, with 6.25
    // kHz steps among them, so edges and fine steps both show in the listing.
    const char* frequencies[] = {"400.00000", "412.50000", "435.02500", "446.00625", "469.99375"};
    for (int channel = 1; channel <= 5; ++channel) // High/Wide or Low/Narrow in turn
        programChannel(state.image, channel, frequencies[channel - 1], channel % 2 == 1 ? 0xFF : 0xFC);
    state.image[0x3D0] = 0x1F;
    return state.image;
}

// Copies every byte of the image, with nothing around it, as the raw file body that import-raw
// reads.
Bytes rawBytes(const r526::DataImage& image) {
    return Bytes(image.data(), image.data() + image.size());
}

} // namespace

// Reads the text view line by line: the title, the band, one line read past unchecked, the table
// header, then 16 channel rows that hold only their number on an empty image.
TEST_F(CliTest, NewFileShowsTitleEmptyChannelsAndFactoryOptions) {
    ASSERT_EQ(run({"new", "x.dat"}).code, 0);
    const Result shown = run({"show", "x.dat"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(shown.err, "");
    std::istringstream lines(shown.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "R-526[400 - 470 MHz] [FileName: x.dat]");
    std::getline(lines, line);
    EXPECT_EQ(line, "Band: 400 - 470 MHz");
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("CH.", 0), 0u) << line;
    for (int channel = 1; channel <= 16; ++channel) {
        std::getline(lines, line);
        EXPECT_EQ(line, std::to_string(channel)) << "channel rows are empty";
    }
    // Everything after the 16th row is taken as one string, so blank lines and the order of the
    // option lines are checked too.
    const std::string rest(std::istreambuf_iterator<char>(lines), {});
    EXPECT_EQ(rest, "\nFree Area(Bytes): 256\n\n"
                    "Squelch Level   2\n"
                    "TOT[s]          180\n"
                    "Voice Announce  Chinese\n"
                    "OSC Select      13M\n");
}

// The JSON view is compared as one whole string, so key order, the spaces after commas and colons,
// and the trailing newline all count.
TEST_F(CliTest, NewFileAsJson) {
    ASSERT_EQ(run({"new", "x.dat"}).code, 0);
    const Result shown = run({"show", "x.dat", "--json"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    // The grid starts with the header row; each empty channel then adds its number and six empty
    // strings.
    std::string grid = "[\"CH.\", \"RX Freq[MHz]\", \"TX Freq[MHz]\", \"QT/DQT Dec.\", \"QT/DQT Enc.\", "
                       "\"TX Power\", \"Wide/Narrow\"]";
    for (int channel = 1; channel <= 16; ++channel) {
        grid += ", [\"" + std::to_string(channel) + "\", \"\", \"\", \"\", \"\", \"\", \"\"]";
    }
    EXPECT_EQ(shown.out, "{\"title\": \"R-526[400 - 470 MHz] [FileName: x.dat]\", \"band\": [400, 470], "
                         "\"grid\": [" +
                             grid +
                             "], \"free_area\": 256, \"options\": {\"squelch\": \"2\", \"tot\": \"180\", "
                             "\"voice\": \"Chinese\", \"osc\": \"13M\"}}\n");
}

// The image is written as a raw file, made into a data file by import-raw, then shown as JSON.
// Only fragments are searched for, so the rest of the output is left open.
TEST_F(CliTest, ImportedImageWithFiveChannelsShowsThem) {
    r526::writeFileAtomically("five.bin", rawBytes(fiveChannelImage()));
    ASSERT_EQ(run({"import-raw", "five.bin", "five.dat"}).code, 0);
    const Result shown = run({"show", "five.dat", "--json"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    // Channel 1 got 0xFF and shows High and Wide, and channel 2 got 0xFC and shows Low and Narrow.
    // With one frequency given, transmit equals receive and neither tone is set.
    EXPECT_NE(shown.out.find("[\"1\", \"400.00000\", \"400.00000\", \"None\", \"None\", \"High\", \"Wide\"]"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(
        shown.out.find("[\"2\", \"412.50000\", \"412.50000\", \"None\", \"None\", \"Low\", \"Narrow\"]"),
        std::string::npos);
    for (const char* frequency : {"435.02500", "446.00625", "469.99375"}) {
        EXPECT_NE(shown.out.find(frequency), std::string::npos) << frequency;
    }
    EXPECT_NE(shown.out.find("[\"6\", \"\", \"\", \"\", \"\", \"\", \"\"]"), std::string::npos);
    // 176 is 80 below the 256 of an empty image, which is 16 for each of the five programmed
    // channels.
    EXPECT_NE(shown.out.find("\"free_area\": 176"), std::string::npos);
    EXPECT_NE(shown.out.find("[FileName: five.dat]"), std::string::npos);
}

// show is given the full path into sub, yet the title names only y.dat; the band given to new
// comes back in both the title and the band line.
TEST_F(CliTest, ShowTakesTheNameAfterTheLastSeparator) {
    fs::create_directory("sub");
    ASSERT_EQ(run({"new", "sub/y.dat", "--band", "136-174"}).code, 0);
    const Result shown = run({"show", (folder_ / "sub" / "y.dat").string()});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(shown.out.rfind("R-526[136 - 174 MHz] [FileName: y.dat]\nBand: 136 - 174 MHz\n", 0), 0u)
        << shown.out;
}

// Labels are padded by display width, not by bytes: 静噪电平 is four wide characters, which is 8
// columns, and gets six spaces to reach column 14. --lang is accepted both with a separate value
// and as --lang=zh, and the JSON options carry the Chinese value too.
TEST_F(CliTest, ChineseTableIsAlignedByDisplayWidth) {
    ASSERT_EQ(run({"new", "x.dat"}).code, 0);
    const Result shown = run({"show", "x.dat", "--lang", "zh"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    // The widest label "发射定时[秒]" takes 12 columns, so every value starts at column 14.
    EXPECT_NE(shown.out.find("静噪电平      2\n发射定时[秒]  180\n语音通知      中文\n晶振选择      13M\n"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("信道  接收频率[MHz]"), std::string::npos) << shown.out;
    EXPECT_NE(run({"show", "x.dat", "--lang=zh", "--json"}).out.find("\"voice\": \"中文\""),
              std::string::npos);
}

TEST_F(CliTest, RawExportAndImportKeepEveryByte) {
    r526::DataImage image;
    for (int a = 0; a < r526::DataImage::Size; ++a) {
        // a * 7 + 3 wraps in uint8_t, so 36 gives 255 and 37 gives 6. Neighbouring bytes differ,
        // and a lost, moved or changed byte would show in either comparison.
        image[a] = static_cast<std::uint8_t>(a * 7 + 3);
    }
    r526::writeFileAtomically("in.bin", rawBytes(image));
    ASSERT_EQ(run({"import-raw", "in.bin", "a.dat"}).code, 0);
    // The data file made by import-raw must parse back to the very same image before export-raw is
    // checked against the raw bytes.
    EXPECT_EQ(r526::parseDataFile(r526::readWholeFile("a.dat")), image);
    ASSERT_EQ(run({"export-raw", "a.dat", "out.bin"}).code, 0);
    EXPECT_EQ(r526::readWholeFile("out.bin"), rawBytes(image));
}

// The --band=VALUE form is accepted, and 0 and 999 are both allowed edges, unlike the 1000 and -5
// refused in the error table. The file must match what fillNewImage builds for that band.
TEST_F(CliTest, NewFileHoldsANewImageOfTheBand) {
    ASSERT_EQ(run({"new", "x.dat", "--band=0-999"}).code, 0);
    r526::AppState state;
    state.bandLowMHz = 0;
    state.bandHighMHz = 999;
    r526::fillNewImage(state);
    EXPECT_EQ(r526::parseDataFile(r526::readWholeFile("x.dat")), state.image);
}

// One row of the error table: the arguments run, the exit code, and the text the error output must
// start with. The name also becomes the test's name.
struct ErrorCase {
    std::string name;
    std::vector<std::string> args;
    int code;
    std::string err; // the error output starts with this
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class CliErrors : public CliTest, public testing::WithParamInterface<ErrorCase> {};

// Every case gets the same files: a text that is no data file, an empty file, raw files one byte
// short of and one byte over 1024, and a FIFO. Only the start of the error text is compared, and
// no case may write to standard output.
TEST_P(CliErrors, ExitWithAMessage) {
    r526::writeFileAtomically("bad.dat",
                              {'n', 'o', 't', ' ', 'a', ' ', 'd', 'a', 't', 'a', ' ', 'f', 'i', 'l', 'e'});
    r526::writeFileAtomically("empty.dat", {});
    r526::writeFileAtomically("short.bin", Bytes(1023, 0));
    r526::writeFileAtomically("long.bin", Bytes(1025, 0));
    ASSERT_EQ(mkfifo("fifo.dat", 0600), 0);
    const ErrorCase& c = GetParam();
    const Result result = run(c.args);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << result.err;
    EXPECT_EQ(result.out, "");
}

// The last argument names each test after ErrorCase::name, so the names must be distinct and made
// of letters, digits and underscores. UnknownLanguage and DiffUnknownLanguage pass bad.dat yet
// expect the language error, so options are checked before any file is read.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliErrors,
    testing::Values(
        ErrorCase{"NotADataFile", {"show", "bad.dat"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"EmptyDataFile", {"show", "empty.dat", "--json"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"ExportOfNotADataFile", {"export-raw", "bad.dat", "out.bin"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"MissingFile", {"show", "missing.dat"}, 2, "missing.dat: No such file or directory\n"},
        // Special files are refused before reading: a FIFO without a writer would block for ever.
        ErrorCase{"ShowOfAFifo", {"show", "fifo.dat"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"ExportOfAFifo", {"export-raw", "fifo.dat", "out.bin"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"ImportOfAFifo", {"import-raw", "fifo.dat", "x.dat"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"ImportOfADevice", {"import-raw", "/dev/zero", "x.dat"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"WriteOfAFifo", {"write", "--port", "/dev/null", "fifo.dat"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"ReadOntoAFifoBase",
                  {"read", "--port", "/dev/null", "-o", "x.dat", "--base", "fifo.dat"},
                  2,
                  "Incorrect File Type.\n"},
        ErrorCase{"FolderAsFile", {"show", "."}, 2, ".: Is a directory\n"},
        ErrorCase{
            "ImportOfMissingFile", {"import-raw", "missing.bin", "x.dat"}, 2, "missing.bin: No such file"},
        ErrorCase{"WriteIntoMissingFolder",
                  {"new", "no/such/x.dat"},
                  4,
                  "no/such/x.dat: No such file or directory\n"},
        ErrorCase{"RawImageTooShort",
                  {"import-raw", "short.bin", "x.dat"},
                  2,
                  "r526-cli import-raw: short.bin: a raw image is 1024 bytes long, this file has 1023\n"},
        ErrorCase{"RawImageTooLong", {"import-raw", "long.bin", "x.dat"}, 2, "r526-cli import-raw: long.bin"},
        ErrorCase{"NoCommand", {}, 1, "usage: r526-cli COMMAND"},
        ErrorCase{"UnknownCommand", {"frobnicate"}, 1, "r526-cli: unknown command 'frobnicate'\nusage:"},
        ErrorCase{
            "MissingArgument", {"show"}, 1, "r526-cli show: missing argument\nusage: r526-cli show FILE.dat"},
        ErrorCase{
            "ExtraArgument", {"show", "a.dat", "b.dat"}, 1, "r526-cli show: unexpected argument b.dat\n"},
        ErrorCase{"UnknownOption", {"show", "a.dat", "--xml"}, 1, "r526-cli show: unknown option --xml\n"},
        ErrorCase{"RepeatedOption",
                  {"show", "a.dat", "--lang", "en", "--lang", "zh"},
                  1,
                  "r526-cli show: option --lang is given twice\n"},
        ErrorCase{"FlagWithValue", {"show", "a.dat", "--json=1"}, 1, "r526-cli show: option --json takes no"},
        ErrorCase{"MissingOptionValue",
                  {"show", "a.dat", "--lang"},
                  1,
                  "r526-cli show: option --lang needs a value"},
        ErrorCase{"UnknownLanguage", {"show", "bad.dat", "--lang", "fr"}, 1, "r526-cli show: --lang must be"},
        ErrorCase{"BandReversed", {"new", "x.dat", "--band", "470-400"}, 1, "r526-cli new: --band must be"},
        ErrorCase{"BandEqualEdges", {"new", "x.dat", "--band", "400-400"}, 1, "r526-cli new: --band must be"},
        ErrorCase{"BandAbove999", {"new", "x.dat", "--band", "400-1000"}, 1, "r526-cli new: --band must be"},
        ErrorCase{"BandNegative", {"new", "x.dat", "--band", "-5-10"}, 1, "r526-cli new: --band must be"},
        ErrorCase{"BandOneEdge", {"new", "x.dat", "--band", "400"}, 1, "r526-cli new: --band must be"},
        ErrorCase{"BandNotANumber", {"new", "x.dat", "--band", "400-47O"}, 1, "r526-cli new: --band must be"},
        ErrorCase{
            "BandWithSpaces", {"new", "x.dat", "--band", " 400-470"}, 1, "r526-cli new: --band must be"},
        ErrorCase{
            "ImportWithoutOutput", {"import-raw", "short.bin"}, 1, "r526-cli import-raw: missing argument"},
        // diff exits 1 when the files differ, so its usage errors exit 2.
        ErrorCase{"DiffMissingArgument",
                  {"diff", "a.dat"},
                  2,
                  "r526-cli diff: missing argument\nusage: r526-cli diff A.dat B.dat"},
        ErrorCase{"DiffWithoutFiles", {"diff"}, 2, "r526-cli diff: missing argument\n"},
        ErrorCase{"DiffExtraArgument",
                  {"diff", "a.dat", "b.dat", "c.dat"},
                  2,
                  "r526-cli diff: unexpected argument c.dat\nusage: r526-cli diff"},
        ErrorCase{"DiffUnknownOption",
                  {"diff", "a.dat", "b.dat", "--xml"},
                  2,
                  "r526-cli diff: unknown option --xml\n"},
        ErrorCase{"DiffMissingOptionValue",
                  {"diff", "a.dat", "b.dat", "--lang"},
                  2,
                  "r526-cli diff: option --lang needs a value"},
        ErrorCase{"DiffUnknownLanguage",
                  {"diff", "bad.dat", "bad.dat", "--lang", "fr"},
                  2,
                  "r526-cli diff: --lang must be"},
        ErrorCase{"DiffOfNotADataFile", {"diff", "bad.dat", "bad.dat"}, 2, "Incorrect File Type.\n"},
        ErrorCase{"BackupsExtraArgument",
                  {"backups", "a.dat"},
                  1,
                  "r526-cli backups: unexpected argument a.dat\n"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

// Both runs fail, one on a reversed band and one on a 10-byte raw file, and neither may leave its
// output file behind.
TEST_F(CliTest, FailedCommandsLeaveNoFiles) {
    run({"new", "x.dat", "--band", "470-400"});
    r526::writeFileAtomically("short.bin", Bytes(10, 0));
    run({"import-raw", "short.bin", "y.dat"});
    EXPECT_FALSE(fs::exists("x.dat"));
    EXPECT_FALSE(fs::exists("y.dat"));
}

// Both spellings must print the tool's name and the build's R526_VERSION on one line, exit 0 and
// write nothing to the error output.
TEST_F(CliTest, VersionIsTheProjectVersion) {
    for (const char* option : {"--version", "-v"}) {
        const Result result = run({option});
        EXPECT_EQ(result.code, 0) << option;
        EXPECT_EQ(result.out, std::string("r526-cli ") + R526_VERSION + "\n") << option;
        EXPECT_TRUE(result.err.empty()) << option;
    }
}

// Checks each command of the table: --help and -h both exit 0 and start with the command's usage
// line. The help must run more than 30 characters past the synopsis, so it explains something, and
// help COMMAND must print the same text. The overview must then list every command name, indented
// by two spaces and followed by a space.
TEST_F(CliTest, EveryCommandHasHelp) {
    for (const r526::cli::CliCommand& command : r526::cli::cliCommands()) {
        for (const char* help : {"--help", "-h"}) {
            const Result result = run({command.name, help});
            EXPECT_EQ(result.code, 0) << command.name;
            EXPECT_EQ(result.out.rfind("usage: r526-cli " + command.name + " " + command.synopsis + "\n", 0),
                      0u)
                << result.out;
            EXPECT_GT(result.out.size(), command.synopsis.size() + 30) << "help explains " << command.name;
        }
        EXPECT_EQ(run({"help", command.name}).out, run({command.name, "--help"}).out);
    }
    const Result overview = run({"--help"});
    EXPECT_EQ(overview.code, 0);
    for (const r526::cli::CliCommand& command : r526::cli::cliCommands()) {
        EXPECT_NE(overview.out.find("  " + command.name + " "), std::string::npos) << command.name;
    }
}
