/*
 * Runs the built tool named by R526_CLI as a shell command, printing a three-channel data file to
 * PDF in a temporary folder. The PDF is then checked with the poppler tools pdftotext, pdfinfo and
 * pdffonts. capture runs any command through popen and returns its standard output and exit
 * status. print builds a print command line from quoted paths and merges the error stream into
 * what is captured. The tests cover both languages, option and input errors with their statuses, a
 * full disk, a symlinked output, a quiet error stream and a FIFO input. Every test is skipped when
 * R526_CLI is unset.
 */
#include "ChannelFixture.h"
#include "SmallDisk.h"
#include "TemporaryFolder.h"
#include "cli/Cli.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs a shell command and returns its standard output and exit status.
std::pair<std::string, int> capture(const std::string& command) {
    // pclose is the deleter, so the pipe is closed if an exception leaves early. release() hands
    // the pipe over before the explicit pclose, so it is not closed twice.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    // fread returns 0 at end of stream or on error, which ends the loop.
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        output.append(buffer.data(), read);
    }
    // WEXITSTATUS extracts the exit code from the wait status that pclose returns. That exit code
    // is the shell's, which is the last command's.
    const int status = pclose(pipe.release());
    return {output, WEXITSTATUS(status)};
}

// Counts the fonts pdffonts lists as not embedded (its "emb" column, fifth from the end).
int unembeddedFonts(const std::string& listing) {
    // Skips the first two lines, the heading and the dash rule, and counts every other non-empty
    // line as one font. The emb column is counted from the end because font names and types can
    // contain spaces. In a row ending "yes yes yes 12 0", the tokens from the end are 0, 12, yes
    // (uni), yes (sub), yes (emb).
    std::istringstream lines(listing);
    std::string line;
    int unembedded = 0;
    int fonts = 0;
    for (int number = 0; std::getline(lines, line); ++number) {
        if (number < 2 || line.empty()) {
            continue; // heading and rule
        }
        std::istringstream fields(line);
        std::vector<std::string> tokens{std::istream_iterator<std::string>(fields), {}};
        ++fonts;
        if (tokens.size() < 5 || tokens[tokens.size() - 5] != "yes") {
            ++unembedded;
        }
    }
    // With no font lines at all, it returns -1 rather than 0, so a PDF with no fonts fails the
    // expectation of zero.
    return fonts == 0 ? -1 : unembedded;
}

// Single quotes keep the shell from splitting a temporary path that holds spaces.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The real tool writes the PDF; pdftotext reads it back.
class PrintCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* cli = std::getenv("R526_CLI");
        if (cli == nullptr) {
            // GTEST_SKIP returns from SetUp, and the test body is not run.
            GTEST_SKIP() << "R526_CLI is not set";
        }
        cli_ = cli;
        data_ = folder_ / "radio.dat";
        r526::writeFileAtomically(data_.string(), r526::buildDataFile(ThreeChannelImage()));
    }

    // Programs channels 1 to 3 with the listed frequencies. The language test later expects to
    // find each frequency in the PDF text.
    static r526::DataImage ThreeChannelImage() {
        r526::AppState state;
        r526::fillNewImage(state);
        const char* frequencies[] = {"401.12500", "446.00625", "469.99375"};
        for (int channel = 1; channel <= 3; ++channel) // Low/Narrow on channel 2
            programChannel(state.image, channel, frequencies[channel - 1], channel == 2 ? 0xFC : 0xFF);
        state.image[0x3D0] = 0x07;
        state.image[0x3F1] = 9;    // TOT 540 s
        state.image[0x3F3] = 0x06; // English announcements
        state.image[0x3F4] = 0xAA; // 12.8M
        return state.image;
    }

    // The options go after the output path. With 2>&1, the returned message holds both streams.
    std::pair<std::string, int> print(const std::string& options, const fs::path& pdf) const {
        return capture(quoted(cli_) + " print " + quoted(data_) + " -o " + quoted(pdf) + " " + options +
                       " 2>&1");
    }

    fs::path cli_;
    // temporary_ is declared before folder_, and members are initialised in declaration order.
    // folder_ can therefore call temporary_.path() in its initialiser.
    const TemporaryFolder temporary_{"r526-print"};
    const fs::path folder_ = temporary_.path();
    fs::path data_;
};

struct LanguageCase {
    const char* option;
    std::vector<const char*> expected;
};

// For each language it checks labels and shared values, and that the PDF has exactly one page with
// every font embedded. The same report.pdf is overwritten by the second language.
TEST_F(PrintCommandTest, PdfHoldsTitleLabelsValuesAndChannelsInEitherLanguage) {
    const std::vector<const char*> common{"401.12500", "446.00625", "469.99375", "540", "12.8M", "16"};
    const LanguageCase cases[] = {
        {"",
         {"R-526 Programming Information", "Optional Features :", "Channel Information :", "Squelch Level",
          "TOT[s]", "Voice Announce", "OSC Select", "English", "RX Freq[MHz]", "Wide/Narrow", "None", "High",
          "Low", "Narrow"}},
        {"--lang zh",
         {"R-526软件编程信息", "可选功能 :", "信道信息 :", "静噪电平", "发射定时[秒]", "语音通知", "晶振选择",
          "英文", "接收频率[MHz]", "宽带/窄带", "无", "高", "低", "窄带"}},
    };
    for (const LanguageCase& c : cases) {
        // Tags failures with the language option. The English case shows as an empty option.
        SCOPED_TRACE(c.option);
        const fs::path pdf = folder_ / "report.pdf";
        const auto [message, status] = print(c.option, pdf);
        ASSERT_EQ(status, 0) << message;
        // -layout keeps the columns on their lines, and "-" sends the text to standard output.
        const auto [text, readStatus] = capture("pdftotext -layout " + quoted(pdf) + " -");
        ASSERT_EQ(readStatus, 0);
        for (const char* expected : c.expected) {
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
        }
        for (const char* expected : common) {
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
        }
        const auto [info, infoStatus] = capture("pdfinfo " + quoted(pdf));
        const std::size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        // 6 is the length of "Pages:". stoi skips the spaces after it, so "Pages:          1"
        // yields 1.
        EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
        const auto [fonts, fontsStatus] = capture("pdffonts " + quoted(pdf));
        EXPECT_EQ(unembeddedFonts(fonts), 0) << fonts;
    }
}

TEST_F(PrintCommandTest, FailuresLeaveNoPdfAndExitNonZero) {
    struct Failure {
        std::string arguments;
        int status;
    };
    const fs::path pdf = folder_ / "out.pdf";
    // The expected statuses: 1 for option errors, 2 for an input that cannot be read, 4 for an
    // output in a folder that does not exist.
    const Failure failures[] = {
        {"print " + quoted(data_), 1},                                                     // no output
        {"print " + quoted(data_) + " -o", 1},                                             // no output value
        {"print " + quoted(data_) + " -o " + quoted(pdf) + " --output " + quoted(pdf), 1}, // output twice
        {"print " + quoted(data_) + " -o " + quoted(pdf) + " -o " + quoted(pdf), 1},       // output twice
        {"print " + quoted(data_) + " -o " + quoted(pdf) + " --lang fr", 1},               // bad language
        {"print " + quoted(folder_ / "missing.dat") + " -o " + quoted(pdf), 2},            // unreadable
        {"print " + quoted(data_) + " -o " + quoted(folder_ / "no" / "out.pdf"), 4},       // unwritable
    };
    for (const Failure& failure : failures) {
        const auto [message, status] = capture(quoted(cli_) + " " + failure.arguments + " 2>&1");
        EXPECT_EQ(status, failure.status) << failure.arguments << "\n" << message;
        // All rows share one PDF path. A row that left a file behind would also fail every row
        // after it.
        EXPECT_FALSE(fs::exists(pdf)) << failure.arguments;
    }
    // A readable file holding five bytes that are not a data file. The tool must reject it with
    // status 2 rather than print it.
    const fs::path notData = folder_ / "text.dat";
    r526::writeFileAtomically(notData.string(), {'h', 'e', 'l', 'l', 'o'});
    const auto [message, status] =
        capture(quoted(cli_) + " print " + quoted(notData) + " -o " + quoted(pdf) + " 2>&1");
    EXPECT_EQ(status, 2);
    EXPECT_NE(message.find("Incorrect File Type."), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintCommandTest, LongOutputOptionWorksAsWell) {
    const fs::path pdf = folder_ / "long.pdf";
    // --output comes before the input here, so the option is accepted in either position.
    const auto [message, status] =
        capture(quoted(cli_) + " print --output " + quoted(pdf) + " " + quoted(data_) + " 2>&1");
    ASSERT_EQ(status, 0) << message;
    EXPECT_TRUE(fs::exists(pdf));
}

// On a disk without room for the page the old PDF stays byte for byte, no temporary file is
// left and the tool says why with exit status 4; a new PDF is not left cut short either.
TEST_F(PrintCommandTest, AFullDiskKeepsTheOldPdfAndFails) {
    // A 256k disk is mounted under the temporary folder. Without one the test is skipped with the
    // reason SmallDisk gives.
    const SmallDisk disk(folder_ / "disk", "256k");
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.skipReason();
    }
    const fs::path existing = disk.folder() / "existing.pdf";
    const std::vector<std::uint8_t> oldPdf(3000, 0x5A);
    r526::writeFileAtomically(existing.string(), oldPdf);
    // Leaves 8192 bytes free. The loop then tries both overwriting the 3000-byte old PDF and
    // writing a new one, and expects status 4 with the system's out-of-space text each time.
    disk.fillLeaving(8192);
    for (const fs::path& pdf : {existing, disk.folder() / "new.pdf"}) {
        SCOPED_TRACE(pdf.string());
        const auto [message, status] = print("", pdf);
        EXPECT_EQ(status, 4) << message;
        EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    }
    EXPECT_EQ(r526::readWholeFile(existing.string()), oldPdf);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk.folder())) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator order is unspecified, so the names are sorted before comparing. Only the
    // old PDF and the filler may remain, which means no temporary file and no partial new.pdf.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"existing.pdf", "filler"}));
}

// An output path that is a symbolic link stays a link; the PDF lands in the file it leads to.
TEST_F(PrintCommandTest, PrintingThroughASymlinkKeepsTheLink) {
    fs::create_directory(folder_ / "reports");
    r526::writeFileAtomically((folder_ / "reports" / "radio.pdf").string(), {'o', 'l', 'd'});
    // The relative link target is resolved against the link's own folder.
    fs::create_symlink("reports/radio.pdf", folder_ / "latest.pdf");
    const auto [message, status] = print("", folder_ / "latest.pdf");
    ASSERT_EQ(status, 0) << message;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "latest.pdf")));
    // The target held "old", which is not a PDF. A zero pdfinfo status shows the report went into
    // the target.
    const auto [info, infoStatus] = capture("pdfinfo " + quoted(folder_ / "reports" / "radio.pdf"));
    EXPECT_EQ(infoStatus, 0) << info;
}

// The error stream carries the tool's own messages only, also where no runtime folder is set
// (the superuser's shell, containers, CI).
TEST_F(PrintCommandTest, ErrorStreamHoldsNoQtWarnings) {
    const fs::path pdf = folder_ / "quiet.pdf";
    // The order of redirections matters. 2>&1 first sends the error stream into the pipe, then
    // stdout goes to /dev/null, so only the error stream is captured. env -u removes
    // XDG_RUNTIME_DIR for the tool.
    const auto [errors, status] = capture("env -u XDG_RUNTIME_DIR " + quoted(cli_) + " print " +
                                          quoted(data_) + " -o " + quoted(pdf) + " 2>&1 >/dev/null");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors, "");
}

// Special files are refused before anything is read, instead of blocking on them.
TEST_F(PrintCommandTest, AFifoIsRefusedAsIncorrectFileType) {
    const fs::path fifo = folder_ / "fifo.dat";
    // Nothing writes to this FIFO, so a tool that opened it for reading would block. The test
    // expects an immediate status 2 and exactly the message.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto [message, status] =
        capture(quoted(cli_) + " print " + quoted(fifo) + " -o " + quoted(folder_ / "x.pdf") + " 2>&1");
    EXPECT_EQ(status, 2);
    EXPECT_EQ(message, "Incorrect File Type.\n");
}

} // namespace
