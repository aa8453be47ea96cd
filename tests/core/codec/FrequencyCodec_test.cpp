/*
 * Checks the frequency codec. readChannelFrequency turns a channel's four-byte receive or transmit
 * field into eight digits, formatFrequency places the decimal point for megahertz, encodeFrequency
 * packs text back into a field, and snapFrequency moves a typed value onto the nearest channel
 * step. Each field holds two decimal digits per byte, least significant pair first.
 * imageWithFields writes them at row offsets 0-3 for receive and 4-7 for transmit, so the read and
 * encode cases can round-trip through a real DataImage.
 */
#include "core/codec/FrequencyCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace r526 {
namespace {

using Field = std::array<std::uint8_t, 4>;

// Writes both fields of one row and leaves every other byte as a default-constructed DataImage has
// it.
DataImage imageWithFields(int channel, const Field& rx, const Field& tx) {
    DataImage image;
    for (int k = 0; k < 4; ++k) {
        image.at(channel, k) = rx[static_cast<std::size_t>(k)];
        image.at(channel, 4 + k) = tx[static_cast<std::size_t>(k)];
    }
    return image;
}

struct ReadCase {
    const char* name;
    Field field;
    std::string rxDigits; // as the receive field
    std::string txDigits; // as the transmit field
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadChannelFrequencyTest : public testing::TestWithParam<ReadCase> {};

// Each case puts the same bytes in both fields, so any difference between the two expectations
// comes from the side's own digit check.
TEST_P(ReadChannelFrequencyTest, ReceiveAndTransmitApplyTheirOwnTests) {
    const ReadCase& c = GetParam();
    const DataImage image = imageWithFields(5, c.field, c.field);
    EXPECT_EQ(readChannelFrequency(image, 5, "Rx"), c.rxDigits);
    EXPECT_EQ(readChannelFrequency(image, 5, "Tx"), c.txDigits);
}

// The receive side wants both nibbles of every byte to be 0-9. The transmit expectations fit high
// nibble times ten plus low nibble, kept only while that stays below 100: 0x4A gives 4*10+10=50
// and 0x8F gives 8*10+15=95, while 0x9F (105), 0xA0 (100) and 0x9A (100) leave the text empty. All
// 0xFF means no frequency, but all zero is a real 0 MHz.
INSTANTIATE_TEST_SUITE_P(Fields, ReadChannelFrequencyTest,
                         testing::Values(ReadCase{"Valid", {0x00, 0x25, 0x01, 0x44}, "44012500", "44012500"},
                                         ReadCase{"Absent", {0xFF, 0xFF, 0xFF, 0xFF}, "", ""},
                                         ReadCase{"Zero", {0x00, 0x00, 0x00, 0x00}, "00000000", "00000000"},
                                         ReadCase{"LowNibbleA", {0x00, 0x4A, 0x01, 0x44}, "", "44015000"},
                                         ReadCase{"HighNibbleA", {0x00, 0xA0, 0x01, 0x44}, "", ""},
                                         ReadCase{"Byte8F", {0x8F, 0x00, 0x00, 0x00}, "", "00000095"},
                                         ReadCase{"Byte9F", {0x9F, 0x00, 0x00, 0x00}, "", ""},
                                         ReadCase{"Byte99", {0x99, 0x99, 0x99, 0x99}, "99999999", "99999999"},
                                         ReadCase{"Byte9A", {0x00, 0x00, 0x00, 0x9A}, "", ""}),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                             // Each generated test is named after its case instead of a parameter
                             // index.
                             return std::string(info.param.name);
                         });

// Only the exact text Rx selects the receive field; lower-case rx and any other text read the
// transmit field, whose bytes 00 00 50 46 read back to front give 46500000.
TEST(ReadChannelFrequency, AnySideButRxMeansTransmit) {
    const DataImage image = imageWithFields(1, {0x00, 0x25, 0x01, 0x44}, {0x00, 0x00, 0x50, 0x46});
    EXPECT_EQ(readChannelFrequency(image, 1, "Tx"), "46500000");
    EXPECT_EQ(readChannelFrequency(image, 1, "other"), "46500000");
    EXPECT_EQ(readChannelFrequency(image, 1, "rx"), "46500000");
}

// The row index alone decides here: row 64 of a default image is expected to throw
// std::out_of_range.
TEST(ReadChannelFrequency, RowBeyondTheImageIsRefused) {
    const DataImage image;
    EXPECT_THROW(readChannelFrequency(image, 64, "Rx"), std::out_of_range);
}

// The last five digits are the fractional MHz and leading zeros of the whole part drop, so
// 05012500 gives 50.12500 and 00000001 gives 0.00001.
TEST(FormatFrequency, DividesTheDigitsIntoMegahertz) {
    const std::pair<const char*, const char*> cases[] = {
        {"44012500", "440.12500"}, {"05012500", "50.12500"}, {"00000000", "0.00000"},
        {"99999999", "999.99999"}, {"00000001", "0.00001"},  {"46256250", "462.56250"}};
    for (const auto& [digits, text] : cases)
        EXPECT_EQ(formatFrequency(digits), text) << digits;
}

struct EncodeCase {
    std::string text;
    Field field;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.text;
}

class EncodeFrequencyTest : public testing::TestWithParam<EncodeCase> {};

// Besides the exact bytes, reading the encoded field as Rx and formatting it must give the input
// text back, which ties encodeFrequency to both readers; for 136.00625 the digits 13600625 are
// stored as 25 06 60 13.
TEST_P(EncodeFrequencyTest, PacksBcdLeastSignificantPairFirstAndReadsBack) {
    const EncodeCase& c = GetParam();
    EXPECT_EQ(encodeFrequency(c.text), c.field);
    const DataImage image = imageWithFields(3, c.field, c.field);
    EXPECT_EQ(formatFrequency(readChannelFrequency(image, 3, "Rx")), c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, EncodeFrequencyTest,
                         testing::Values(EncodeCase{"440.12500", {0x00, 0x25, 0x01, 0x44}},
                                         EncodeCase{"50.00000", {0x00, 0x00, 0x00, 0x05}},
                                         EncodeCase{"0.00000", {0x00, 0x00, 0x00, 0x00}},
                                         EncodeCase{"999.99999", {0x99, 0x99, 0x99, 0x99}},
                                         EncodeCase{"462.56250", {0x50, 0x62, 0x25, 0x46}},
                                         EncodeCase{"469.99500", {0x00, 0x95, 0x99, 0x46}},
                                         EncodeCase{"136.00625", {0x25, 0x06, 0x60, 0x13}}));

// Text worth more than eight digits is clamped to 99999999 rather than wrapped, since 1000 MHz
// would need the nine digits 100000000; negative or non-numeric text stores all zeros.
TEST(EncodeFrequency, ValuesBeyondEightDigitsStayWithinTheField) {
    EXPECT_EQ(encodeFrequency("1000"), (Field{0x99, 0x99, 0x99, 0x99}));
    EXPECT_EQ(encodeFrequency("-5"), (Field{0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(encodeFrequency("abc"), (Field{0x00, 0x00, 0x00, 0x00}));
}

struct SnapCase {
    std::string text;
    std::string expected;
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.text;
}

class SnapFrequencyTest : public testing::TestWithParam<SnapCase> {};

TEST_P(SnapFrequencyTest, ChoosesTheNearestChannel) {
    EXPECT_EQ(snapFrequency(GetParam().text), GetParam().expected) << GetParam().text;
}

// The value goes to the nearer of the 5 kHz and 6.25 kHz steps: for 440.006 the 5 kHz step gives
// 440.005 (1 kHz away) and the 6.25 kHz step 440.00625 (0.25 kHz away). Empty or unreadable text
// gives 0.00000, and trailing junk as in 145.5x is ignored.
INSTANTIATE_TEST_SUITE_P(Texts, SnapFrequencyTest,
                         testing::Values(SnapCase{"440.1234", "440.12500"}, // both rasters agree
                                         SnapCase{"440.0031", "440.00500"}, // 5 kHz step nearer
                                         SnapCase{"440.006", "440.00625"},  // 6.25 kHz step nearer
                                         SnapCase{"462.5625", "462.56250"}, // exact 6.25 kHz step
                                         SnapCase{"462.5631", "462.56250"},
                                         SnapCase{"440.005625", "440.00500"}, // tie goes to 5 kHz
                                         SnapCase{"0.0025", "0.00500"},       // half away from zero
                                         SnapCase{"-0.0025", "-0.00500"},     // also below zero
                                         SnapCase{"0", "0.00000"}, SnapCase{"", "0.00000"},
                                         SnapCase{"abc", "0.00000"}, SnapCase{"470", "470.00000"},
                                         SnapCase{"400.00", "400.00000"}, SnapCase{"145.5x", "145.50000"}));

} // namespace
} // namespace r526
