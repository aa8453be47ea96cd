/*
 * Tests reportValues, which turns an image's option bytes into the squelch, time-out, voice and
 * oscillator texts of the report, in English or Chinese. Each ValueCase sets one byte of a default
 * DataImage and gives the texts expected; an empty expected text is not checked, so a case speaks
 * only for the byte it sets.
 */
#include "core/print/ReportValues.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using r526::DataImage;
using r526::reportValues;

namespace {

struct ValueCase {
    std::string name;
    int address;
    std::uint8_t byte;
    bool chinese;
    std::string squelch, timeOut, voice, oscillator; // expected; empty = not checked
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Changes one byte and leaves the rest of a default DataImage as it is.
DataImage imageWith(int address, std::uint8_t byte) {
    DataImage image;
    image[address] = byte;
    return image;
}

} // namespace

class ReportValueTextsOfOptionBytes : public testing::TestWithParam<ValueCase> {};

TEST_P(ReportValueTextsOfOptionBytes, PrintAsTheReportGivesThem) {
    const ValueCase& c = GetParam();
    const auto values = reportValues(imageWith(c.address, c.byte),
                                     (c.chinese ? r526::Language::Chinese : r526::Language::English));
    // Each of the four checks runs only when the case gives that text.
    if (!c.squelch.empty()) {
        EXPECT_EQ(values.squelch, c.squelch);
    }
    if (!c.timeOut.empty()) {
        EXPECT_EQ(values.timeOut, c.timeOut);
    }
    if (!c.voice.empty()) {
        EXPECT_EQ(values.voice, c.voice);
    }
    if (!c.oscillator.empty()) {
        EXPECT_EQ(values.oscillator, c.oscillator);
    }
}

// Squelch 0 to 9 print as they are and 10 falls back to 4; time-out 0 prints Off, 1 to 9 print 60
// seconds a step and 10 falls back to 180. The voice text follows the byte's two low bits, 1
// Chinese, 2 English, 0 and 3 Off, so 0xFD reads like 0x01; only oscillator byte 0x55 gives 13M,
// in either language.
INSTANTIATE_TEST_SUITE_P(ReportValues, ReportValueTextsOfOptionBytes,
                         testing::Values(
                             // An erased option row (all 0xFF) reads as the defaults.
                             ValueCase{"ErasedRow", 0x3F0, 0xFF, false, "4", "180", "Off", "12.8M"},
                             ValueCase{"Squelch0", 0x3F0, 0, false, "0", "", "", ""},
                             ValueCase{"Squelch9", 0x3F0, 9, false, "9", "", "", ""},
                             ValueCase{"Squelch10IsDefault", 0x3F0, 10, false, "4", "", "", ""},
                             ValueCase{"TimerOff", 0x3F1, 0, false, "", "Off", "", ""},
                             ValueCase{"TimerOffChinese", 0x3F1, 0, true, "", "关", "", ""},
                             ValueCase{"Timer60", 0x3F1, 1, false, "", "60", "", ""},
                             ValueCase{"Timer540", 0x3F1, 9, false, "", "540", "", ""},
                             ValueCase{"Timer10IsDefault", 0x3F1, 10, false, "", "180", "", ""},
                             ValueCase{"VoiceOff", 0x3F3, 0x00, false, "", "", "Off", ""},
                             ValueCase{"VoiceChinese", 0x3F3, 0x01, false, "", "", "Chinese", ""},
                             ValueCase{"VoiceEnglish", 0x3F3, 0x06, false, "", "", "English", ""},
                             ValueCase{"VoiceLowBits3IsOff", 0x3F3, 0x07, false, "", "", "Off", ""},
                             ValueCase{"VoiceHighBitsIgnored", 0x3F3, 0xFD, false, "", "", "Chinese", ""},
                             ValueCase{"VoiceChineseInChinese", 0x3F3, 0x01, true, "", "", "中文", ""},
                             ValueCase{"VoiceEnglishInChinese", 0x3F3, 0x02, true, "", "", "英文", ""},
                             ValueCase{"Osc13M", 0x3F4, 0x55, false, "", "", "", "13M"},
                             ValueCase{"Osc13MInChinese", 0x3F4, 0x55, true, "", "", "", "13M"},
                             ValueCase{"OscOtherCodes", 0x3F4, 0xAA, false, "", "", "", "12.8M"},
                             ValueCase{"OscZero", 0x3F4, 0x00, true, "", "", "", "12.8M"}),
                         [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });
