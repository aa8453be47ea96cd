/*
 * Checks the image operations on AppState. fillNewImage lays down the factory bytes plus the
 * current band. bandToImage and bandFromImage carry the band edges to and from bytes 0x3E5 to
 * 0x3E7 as packed BCD. keepSavedImage and imageModified track edits against the last saved copy.
 */
#include "core/app/ImageOps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

namespace r526 {
namespace {

TEST(FillNewImage, HoldsTheFactoryBytesAndTheCurrentBand) {
    AppState state;
    // Every byte is set to 0x12 first, so an address that fillNewImage missed would show 0x12
    // rather than the expected 0xFF.
    state.image.fill(0x12);
    fillNewImage(state);

    const std::map<int, std::uint8_t> expected{
        {0x3D0, 0x00}, {0x3D1, 0x00}, {0x3E0, 0x4A}, {0x3E1, 0x20}, {0x3E2, 0x34}, {0x3E3, 0x32},
        {0x3E5, 0x40}, {0x3E6, 0x47}, {0x3E7, 0x00}, {0x3E8, 0x00}, {0x3E9, 0x00}, {0x3EA, 0x00},
        {0x3EB, 0x40}, {0x3EC, 0x00}, {0x3ED, 0x00}, {0x3EE, 0x00}, {0x3EF, 0x47}, {0x3F0, 0x02},
        {0x3F1, 0x03}, {0x3F2, 0x00}, {0x3F3, 0x01}, {0x3F4, 0x55}};
    // Addresses missing from the map must hold 0xFF; the map lists every other byte the new image
    // sets.
    for (int address = 0; address < DataImage::Size; ++address) {
        const auto it = expected.find(address);
        EXPECT_EQ(state.image[address], it == expected.end() ? 0xFF : it->second) << "address " << address;
    }
}

TEST(FillNewImage, KeepsTheBandInForce) {
    AppState state;
    state.bandLowMHz = 136;
    state.bandHighMHz = 174;
    fillNewImage(state);
    // 136-174 MHz packs as 0x13 and 0x17 for the leading digits and 0x64 for the units: 6 of the
    // low edge and 4 of the high.
    EXPECT_EQ(state.image[0x3E5], 0x13);
    EXPECT_EQ(state.image[0x3E6], 0x17);
    EXPECT_EQ(state.image[0x3E7], 0x64);
    // The byte just below the band bytes keeps its filler, so the band write stays inside 0x3E5 to
    // 0x3E7.
    EXPECT_EQ(state.image[0x3E4], 0xFF);
}

struct BandBytesCase {
    const char* name;
    std::uint8_t low, high, units;
    int expectedLow, expectedHigh;
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const BandBytesCase& c, std::ostream* os) {
    *os << c.name;
}

class BandFromImageTest : public testing::TestWithParam<BandBytesCase> {};

TEST_P(BandFromImageTest, ReadsTheEdgesOrFallsBackTo400To470) {
    const BandBytesCase& c = GetParam();
    AppState state;
    // A band of 1 to 2 MHz is set first, so a fallback shows as 400-470 and not as the old values
    // left in place.
    state.bandLowMHz = 1;
    state.bandHighMHz = 2;
    state.image[0x3E5] = c.low;
    state.image[0x3E6] = c.high;
    state.image[0x3E7] = c.units;
    bandFromImage(state);
    EXPECT_EQ(state.bandLowMHz, c.expectedLow);
    EXPECT_EQ(state.bandHighMHz, c.expectedHigh);
}

// The bytes spell the low edge as digits: 0x04 with units 5 gives "045", which is 45 MHz. A letter
// ends the number, and E or D followed by a digit reads as an exponent. Overflow, equal edges, a
// reversed band or an FF byte all fall back to 400-470.
INSTANTIATE_TEST_SUITE_P(
    Bytes, BandFromImageTest,
    testing::Values(BandBytesCase{"Default", 0x40, 0x47, 0x00, 400, 470},
                    BandBytesCase{"Vhf", 0x13, 0x17, 0x64, 136, 174},
                    BandBytesCase{"Reversed", 0x47, 0x40, 0x00, 400, 470},
                    BandBytesCase{"Equal", 0x40, 0x40, 0x00, 400, 470},
                    BandBytesCase{"LowFF", 0xFF, 0x47, 0x00, 400, 470},
                    BandBytesCase{"HighFF", 0x40, 0xFF, 0x00, 400, 470},
                    BandBytesCase{"UnitsFF", 0x40, 0x47, 0xFF, 400, 470},
                    BandBytesCase{"SingleHexDigit", 0x04, 0x47, 0x50, 45, 470},
                    BandBytesCase{"ZeroLow", 0x00, 0x47, 0x00, 0, 470},
                    BandBytesCase{"LetterEndsNumber", 0x4A, 0x47, 0x00, 4, 470},          // "4A0"
                    BandBytesCase{"ExponentE", 0x1E, 0x47, 0x20, 100, 470},               // "1E2"
                    BandBytesCase{"ExponentD", 0x1D, 0x47, 0x20, 100, 470},               // "1D2"
                    BandBytesCase{"ExponentOverflows16Bits", 0x1E, 0x47, 0x50, 400, 470}, // "1E5"
                    BandBytesCase{"LetterOnly", 0xAB, 0x47, 0x00, 0, 470},                // "AB0"
                    BandBytesCase{"LetterInHighBelowLow", 0x13, 0x4F, 0x64, 400, 470}),   // "4F4" < 136
    [](const testing::TestParamInfo<BandBytesCase>& info) { return std::string(info.param.name); });

TEST(BandToImage, WritesPackedBcdOfBothEdges) {
    struct Case {
        std::int16_t low, high;
        std::uint8_t b5, b6, b7;
    };
    // For 0 and 999 the units byte is 0x09: 0 for the low edge in the high nibble and 9 for the
    // high edge in the low nibble.
    const Case cases[] = {{400, 470, 0x40, 0x47, 0x00},
                          {136, 174, 0x13, 0x17, 0x64},
                          {0, 999, 0x00, 0x99, 0x09},
                          {45, 88, 0x04, 0x08, 0x58}};
    for (const Case& c : cases) {
        AppState state;
        state.bandLowMHz = c.low;
        state.bandHighMHz = c.high;
        bandToImage(state);
        EXPECT_EQ(state.image[0x3E5], c.b5) << c.low;
        EXPECT_EQ(state.image[0x3E6], c.b6) << c.high;
        EXPECT_EQ(state.image[0x3E7], c.b7) << c.low << "-" << c.high;
    }
}

TEST(BandToImage, RoundTripsEveryBandWithin0To999) {
    AppState state;
    // About half a million bands are tried, so FAIL ends the test at the first pair that does not
    // read back instead of reporting each one.
    for (int low = 0; low < 999; ++low) {
        for (int high = low + 1; high <= 999; ++high) {
            state.bandLowMHz = static_cast<std::int16_t>(low);
            state.bandHighMHz = static_cast<std::int16_t>(high);
            bandToImage(state);
            bandFromImage(state);
            if (state.bandLowMHz != low || state.bandHighMHz != high)
                FAIL() << low << "-" << high << " read back as " << state.bandLowMHz << "-"
                       << state.bandHighMHz;
        }
    }
}

TEST(SavedImage, ModifiedFollowsEveryByteAndOnlyTheWholeImage) {
    AppState state;
    fillNewImage(state);
    keepSavedImage(state);
    EXPECT_FALSE(imageModified(state));

    // The addresses include the image's first and last byte; flipping the lowest bit always
    // changes the byte.
    for (const int address : {0x000, 0x128, 0x3AF, 0x3FF}) {
        const std::uint8_t old = state.image[address];
        state.image[address] = static_cast<std::uint8_t>(old ^ 0x01);
        EXPECT_TRUE(imageModified(state)) << address;
        state.image[address] = old; // edited back: no longer modified
        EXPECT_FALSE(imageModified(state)) << address;
    }

    // An image replaced by different bytes (such as a read from the radio) counts as modified.
    state.image.at(1, 0) = 0x00;
    EXPECT_TRUE(imageModified(state));
    // keepSavedImage makes the current bytes the saved ones, so the image reads as unmodified
    // again.
    keepSavedImage(state);
    EXPECT_FALSE(imageModified(state));
    EXPECT_EQ(state.savedImage, state.image);
}

} // namespace
} // namespace r526
