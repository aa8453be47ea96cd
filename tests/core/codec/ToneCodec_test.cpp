/*
 * Checks the tone codec. readChannelTone turns a channel's two tone bytes into list text: None, a
 * frequency such as 67.0, or a DCS code such as D023N. encodeTone turns that text back into bytes,
 * and buildToneList gives the 265 entries offered for choice. imageWithTone puts the low byte at
 * the given offset and the high byte after it; the tests use offset 8 for the Dec side and 10 for
 * any other side. encodeTone gets the field's previous high byte because some of its bits carry
 * over into the new one.
 */
#include "core/codec/ToneCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>

namespace r526 {
namespace {

DataImage imageWithTone(int channel, int field, std::uint8_t low, std::uint8_t high) {
    DataImage image;
    image.at(channel, field) = low;
    image.at(channel, field + 1) = high;
    return image;
}

struct ReadCase {
    const char* name;
    std::uint8_t low, high;
    std::string english, chinese;
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadChannelToneTest : public testing::TestWithParam<ReadCase> {};

// The same bytes go to the decode field read as Dec and to the encode field read under Enc or any
// other side, so both fields share one decoding and only None is spelled per language.
TEST_P(ReadChannelToneTest, ShowsNoneQtOrDqt) {
    const ReadCase& c = GetParam();
    const DataImage decode = imageWithTone(7, 8, c.low, c.high);
    EXPECT_EQ(readChannelTone(decode, 7, "Dec", r526::Language::English), c.english);
    EXPECT_EQ(readChannelTone(decode, 7, "Dec", r526::Language::Chinese), c.chinese);
    const DataImage encode = imageWithTone(7, 10, c.low, c.high);
    EXPECT_EQ(readChannelTone(encode, 7, "Enc", r526::Language::English), c.english);
    EXPECT_EQ(readChannelTone(encode, 7, "anything", r526::Language::Chinese), c.chinese);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ReadChannelToneTest,
    testing::Values(ReadCase{"Absent", 0xFF, 0xFF, "None", "无"},
                    ReadCase{"HighFFAnyLow", 0x12, 0xFF, "None", "无"},
                    ReadCase{"LowZeroIsNone", 0x00, 0x03, "None", "无"}, // 76.8 Hz would have these bytes
                    ReadCase{"Qt67", 0x9E, 0x02, "67.0", "67.0"},
                    ReadCase{"Qt254", 0xED, 0x09, "254.1", "254.1"},
                    ReadCase{"Dqt023Normal", 0x13, 0x20, "D023N", "D023N"},
                    ReadCase{"Dqt023CarriedBits", 0x13, 0x2E, "D023N", "D023N"},
                    ReadCase{"Dqt754Inverted", 0xEC, 0xA1, "D754I", "D754I"},
                    ReadCase{"Dqt754IgnoredBits", 0xEC, 0xFD, "D754I", "D754I"},
                    ReadCase{"DqtLowCode", 0x01, 0x20, "D001N", "D001N"},
                    ReadCase{"QtWithHighBitSet", 0x00 + 1, 0x80, "3276.9", "3276.9"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct EncodeCase {
    const char* name;
    std::string text;
    std::uint8_t previousHigh;
    std::uint8_t low, high;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class EncodeToneTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeToneTest, StoresTheTwoBytes) {
    const EncodeCase& c = GetParam();
    const ToneBytes bytes = encodeTone(c.text, c.previousHigh, r526::Language::English);
    EXPECT_EQ(bytes.low, c.low);
    EXPECT_EQ(bytes.high, c.high);
}

INSTANTIATE_TEST_SUITE_P(Texts, EncodeToneTest,
                         testing::Values(EncodeCase{"None", "None", 0x20, 0xFF, 0xFF},
                                         EncodeCase{"Qt67", "67.0", 0xFF, 0x9E, 0x02},
                                         EncodeCase{"Qt254", "254.1", 0x00, 0xED, 0x09},
                                         EncodeCase{"QtHalfDownToEven", "67.05", 0xFF, 0x9E, 0x02},
                                         EncodeCase{"QtHalfUpToEven", "67.15", 0xFF, 0xA0, 0x02},
                                         EncodeCase{"Dqt754OverAbsent", "D754I", 0xFF, 0xEC, 0xAF},
                                         EncodeCase{"Dqt754OverQt67", "D754I", 0x02, 0xEC, 0xA3},
                                         EncodeCase{"Dqt023OverAbsent", "D023N", 0xFF, 0x13, 0x2E},
                                         EncodeCase{"Dqt023OverClear", "D023N", 0x00, 0x13, 0x20},
                                         EncodeCase{"DqtOtherLastCharIsNormal", "D754X", 0x00, 0xEC, 0x21},
                                         EncodeCase{"DqtDigitEightEndsTheCode", "D018N", 0x00, 0x01, 0x20},
                                         EncodeCase{"DqtHugeTypedNumber", "D9E9N", 0x00, 0x00, 0x20},
                                         EncodeCase{"NotANumber", "abc", 0xFF, 0x00, 0x00},
                                         EncodeCase{"Empty", "", 0xFF, 0x00, 0x00},
                                         EncodeCase{"ChineseNoneInEnglishIsQt", "无", 0xFF, 0x00, 0x00},
                                         EncodeCase{"NegativeQt", "-67", 0xFF, 0x00, 0x00},
                                         EncodeCase{"QtBeyondField", "4000", 0xFF, 0x00, 0x00}),
                         [](const testing::TestParamInfo<EncodeCase>& info) {
                             return std::string(info.param.name);
                         });

// None is recognised only in the current language: in Chinese mode 无 stores FF FF, while the
// English word stores 00 00 like other unreadable text.
TEST(EncodeTone, NoneIsTakenInTheCurrentLanguage) {
    const ToneBytes chinese = encodeTone("无", 0x02, r526::Language::Chinese);
    EXPECT_EQ(chinese.low, 0xFF);
    EXPECT_EQ(chinese.high, 0xFF);
    const ToneBytes english = encodeTone("None", 0x02, r526::Language::Chinese);
    EXPECT_EQ(english.low, 0x00);
    EXPECT_EQ(english.high, 0x00);
}

// The list is None, then tones 1-50 (67.0 to 254.1), then 107 normal DCS codes at 51-157 and the
// same 107 inverted at 158-264; 1 + 50 + 107 + 107 = 265, and the set check proves no two entries
// share text.
TEST(ToneList, Has265EntriesInListOrder) {
    const std::vector<std::string> english = buildToneList(r526::Language::English);
    ASSERT_EQ(english.size(), 265u);
    EXPECT_EQ(english[0], "None");
    EXPECT_EQ(english[1], "67.0");
    EXPECT_EQ(english[13], "100.0");
    EXPECT_EQ(english[50], "254.1");
    EXPECT_EQ(english[51], "D017N");
    EXPECT_EQ(english[157], "D754N");
    EXPECT_EQ(english[158], "D017I");
    EXPECT_EQ(english[264], "D754I");
    EXPECT_EQ(std::set<std::string>(english.begin(), english.end()).size(), 265u);

    const std::vector<std::string> chinese = buildToneList(r526::Language::Chinese);
    EXPECT_EQ(chinese[0], "无");
    EXPECT_TRUE(std::equal(english.begin() + 1, english.end(), chinese.begin() + 1));
}

// Each entry must survive encoding over three different previous high bytes, so carried-over bits
// never change what is read back.
TEST(ToneList, EveryEntryStoresAndReadsBackAsItself) {
    for (const r526::Language language : {r526::Language::English, r526::Language::Chinese}) {
        for (const std::string& entry : buildToneList(language)) {
            for (const std::uint8_t previousHigh : {0x00, 0x02, 0xFF}) {
                const ToneBytes bytes = encodeTone(entry, previousHigh, language);
                const DataImage image = imageWithTone(16, 10, bytes.low, bytes.high);
                EXPECT_EQ(readChannelTone(image, 16, "Enc", language), entry)
                    << "previous high " << int(previousHigh);
            }
        }
    }
}

// A default image reads as None, and the word follows the language passed in, so a list built
// before a language change no longer contains what the reader returns for entry 0.
TEST(ToneList, EntryZeroOfAnOldListNoLongerMatchesAfterALanguageChange) {
    const std::vector<std::string> builtInEnglish = buildToneList(r526::Language::English);
    const DataImage image;
    EXPECT_EQ(readChannelTone(image, 1, "Dec", r526::Language::English), builtInEnglish[0]);
    EXPECT_NE(readChannelTone(image, 1, "Dec", r526::Language::Chinese), builtInEnglish[0]);
}

} // namespace
} // namespace r526
