#include "ChannelFixture.h"
#include "cli/Cli.h"
#include "core/app/AppState.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs a shell command and returns its standard output and exit status.
std::pair<std::string, int> capture(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        output.append(buffer.data(), read);
    }
    const int status = pclose(pipe.release());
    return {output, WEXITSTATUS(status)};
}

// Counts the fonts pdffonts lists as not embedded (its "emb" column, fifth from the end).
int unembeddedFonts(const std::string& listing) {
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
    return fonts == 0 ? -1 : unembedded;
}

std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The real tool writes the PDF; pdftotext reads it back.
class PrintCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        const char* cli = std::getenv("R526_CLI");
        if (cli == nullptr) {
            GTEST_SKIP() << "R526_CLI is not set";
        }
        cli_ = cli;
        folder_ = fs::temp_directory_path() / ("r526-print-" + std::to_string(getpid()) + "-" +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        data_ = folder_ / "radio.dat";
        r526::writeFileAtomically(data_.string(), r526::buildDataFile(ThreeChannelImage()));
    }
    void TearDown() override { fs::remove_all(folder_); }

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

    std::pair<std::string, int> print(const std::string& options, const fs::path& pdf) const {
        return capture(quoted(cli_) + " print " + quoted(data_) + " -o " + quoted(pdf) + " " + options +
                       " 2>&1");
    }

    fs::path cli_;
    fs::path folder_;
    fs::path data_;
};

struct LanguageCase {
    const char* option;
    std::vector<const char*> expected;
};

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
        SCOPED_TRACE(c.option);
        const fs::path pdf = folder_ / "report.pdf";
        const auto [message, status] = print(c.option, pdf);
        ASSERT_EQ(status, 0) << message;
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
    const Failure failures[] = {
        {"print " + quoted(data_), 1},                                                     // no output
        {"print " + quoted(data_) + " -o", 1},                                             // no output value
        {"print " + quoted(data_) + " -o " + quoted(pdf) + " --output " + quoted(pdf), 1}, // output twice
        {"print " + quoted(data_) + " -o " + quoted(pdf) + " -o " + quoted(pdf), 1},       // output twice
        {"print " + quoted(data_) + " -o " + quoted(pdf) + " --lang fr", 1},               // bad language
        {"print " + quoted(folder_ / "missing.dat") + " -o " + quoted(pdf), 2},            // unreadable
        {"print " + quoted(data_) + " -o " + quoted(folder_ / "no" / "out.pdf"), 2},       // unwritable
    };
    for (const Failure& failure : failures) {
        const auto [message, status] = capture(quoted(cli_) + " " + failure.arguments + " 2>&1");
        EXPECT_EQ(status, failure.status) << failure.arguments << "\n" << message;
        EXPECT_FALSE(fs::exists(pdf)) << failure.arguments;
    }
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
    const auto [message, status] =
        capture(quoted(cli_) + " print --output " + quoted(pdf) + " " + quoted(data_) + " 2>&1");
    ASSERT_EQ(status, 0) << message;
    EXPECT_TRUE(fs::exists(pdf));
}

} // namespace
