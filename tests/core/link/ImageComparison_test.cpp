/*
 * Checks compareImages, which turns the differences between two data images into readable lines,
 * in English or Chinese, named after channels and settings. Changed bytes it cannot name are
 * returned as addresses. Each parameterised case starts from a new image with channel 3 on
 * 467.5625, applies one change and compares both lists. Other cases check TransferredBlocks mode,
 * which ignores bytes 0x128 to 0x3AF. They also check the full listing from differenceLines, the
 * presence byte, and the verify-mismatch text built from the same comparison.
 */
#include "ChannelFixture.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/image/MemoryLayout.h"
#include "core/link/ImageComparison.h"
#include "core/link/VerifyMismatch.h"
#include "core/model/RadioMemory.h"
#include "core/print/ReportValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace r526 {
namespace {

// Channel 3 is programmed so that changing an existing channel reports both an old and a new
// value.
DataImage newImage() {
    AppState state;
    fillNewImage(state);
    programChannel(state.image, 3, "467.5625");
    return state.image;
}

// Writes the encoded frequency into bytes 4 to 7 of the channel's record, which the comparison
// reports as TX Freq.
void setTx(DataImage& image, int channel, std::string_view frequency) {
    const auto bytes = encodeFrequency(frequency);
    for (int i = 0; i < 4; ++i)
        image.at(channel, 4 + i) = bytes[static_cast<std::size_t>(i)];
}

struct ComparisonCase {
    std::string name;
    std::function<void(DataImage&)> change;
    Language language;
    std::vector<std::string> lines;
    std::vector<int> otherAddresses;
};

void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageComparisonTest : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(ImageComparisonTest, NamesWhatChangedInTheWordsOfTheGrid) {
    const ComparisonCase& c = GetParam();
    const DataImage before = newImage();
    DataImage after = before;
    c.change(after);
    // WholeImage compares every address, so an untransferred byte such as 0x200 is still seen.
    const ImageComparison result = compareImages(before, after, ComparedBytes::WholeImage, c.language);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.otherAddresses, c.otherAddresses);
    EXPECT_FALSE(result.equal());
}

// A new channel shows "-" for each old value. Bytes that name nothing, such as 0x012 and 0x200,
// appear only in otherAddresses. A named and an unnamed change together are split between the two
// lists.
INSTANTIATE_TEST_SUITE_P(
    Changes, ImageComparisonTest,
    ::testing::Values(ComparisonCase{"TxFrequency",
                                     [](DataImage& image) { setTx(image, 3, "467.575"); },
                                     Language::English,
                                     {"CH 3 TX Freq: 467.56250 -> 467.57500"},
                                     {}},
                      ComparisonCase{"TxFrequencyChinese",
                                     [](DataImage& image) { setTx(image, 3, "467.575"); },
                                     Language::Chinese,
                                     {"信道 3 发射频率: 467.56250 -> 467.57500"},
                                     {}},
                      ComparisonCase{"NewChannel",
                                     [](DataImage& image) { programChannel(image, 5, "462.5625", 0x00); },
                                     Language::English,
                                     {"CH 5 RX Freq: - -> 462.56250", "CH 5 TX Freq: - -> 462.56250",
                                      "CH 5 QT/DQT Dec: - -> None", "CH 5 QT/DQT Enc: - -> None",
                                      "CH 5 TX Power: - -> Low", "CH 5 Wide/Narrow: - -> Narrow"},
                                     {}},
                      ComparisonCase{"Squelch",
                                     [](DataImage& image) { image[layout::SquelchAddress] = 3; },
                                     Language::English,
                                     {"Squelch Level: 2 -> 3"},
                                     {}},
                      ComparisonCase{"Band",
                                     [](DataImage& image) {
                                         // bandToImage works on an AppState, so the image is
                                         // copied in, rewritten for 136-174 MHz and copied back.
                                         AppState state;
                                         state.image = image;
                                         state.bandLowMHz = 136;
                                         state.bandHighMHz = 174;
                                         bandToImage(state);
                                         image = state.image;
                                     },
                                     Language::English,
                                     {"Band: 400-470 -> 136-174"},
                                     {}},
                      ComparisonCase{"UnnamedBytes",
                                     [](DataImage& image) {
                                         // XOR with 0x01 guarantees a change whatever the byte
                                         // held.
                                         image[0x012] ^= 0x01;
                                         image[0x200] = 0x00;
                                     },
                                     Language::English,
                                     {},
                                     {0x012, 0x200}},
                      ComparisonCase{"NamedAndUnnamed",
                                     [](DataImage& image) {
                                         image[layout::SquelchAddress] = 5;
                                         image[0x3B4] = 0x42;
                                     },
                                     Language::English,
                                     {"Squelch Level: 2 -> 5"},
                                     {0x3B4}}),
    [](const auto& info) { return info.param.name; });

TEST(ImageComparison, EqualImagesHaveNoDifference) {
    const DataImage image = newImage();
    const ImageComparison result = compareImages(image, image, ComparedBytes::WholeImage, Language::English);
    EXPECT_TRUE(result.equal());
    EXPECT_TRUE(result.lines.empty());
    EXPECT_TRUE(result.otherAddresses.empty());
}

TEST(ImageComparison, TransferredBlocksLeaveOutTheUntransferredArea) {
    const DataImage before = newImage();
    DataImage after = before;
    // 0x128 and 0x3AF are the first and last bytes outside the transferred blocks, so changing
    // them leaves the images equal in this mode.
    after[0x128] ^= 0xFF;
    after[0x3AF] ^= 0xFF;
    EXPECT_TRUE(compareImages(before, after, ComparedBytes::TransferredBlocks, Language::English).equal());
    // Their neighbours 0x127 and 0x3B0 lie inside the blocks and must be reported.
    after[0x127] ^= 0x01;
    after[0x3B0] ^= 0x01;
    const ImageComparison result =
        compareImages(before, after, ComparedBytes::TransferredBlocks, Language::English);
    EXPECT_EQ(result.addresses, (std::vector<int>{0x127, 0x3B0}));
    // The whole-image comparison lists all four addresses in ascending order.
    EXPECT_EQ(compareImages(before, after, ComparedBytes::WholeImage, Language::English).addresses,
              (std::vector<int>{0x127, 0x128, 0x3AF, 0x3B0}));
}

TEST(ImageComparison, TransferredAddressesAreTheFortySevenBlocks) {
    int transferred = 0;
    for (int address = 0; address < DataImage::Size; ++address)
        transferred += isTransferredAddress(address) ? 1 : 0;
    // Forty-seven blocks of eight bytes: 0x128 / 8 = 37 below the gap, the remaining ten from
    // 0x3B0. Addresses outside the image count as not transferred.
    EXPECT_EQ(transferred, 47 * 8);
    EXPECT_FALSE(isTransferredAddress(-1));
    EXPECT_FALSE(isTransferredAddress(DataImage::Size));
}

TEST(ImageComparison, NamesTheChannelsAndSettingsThatDifferAndListsEveryDifferenceAsDiffDoes) {
    const DataImage before = newImage();
    DataImage after = before;
    setTx(after, 3, "467.575");
    after[layout::SquelchAddress] = 5;
    after[0x200] = 0x00;
    const ImageComparison result = compareImages(before, after, ComparedBytes::WholeImage, Language::English);
    EXPECT_EQ(result.channels, std::vector<int>{3});
    EXPECT_EQ(result.settings, std::vector<int>{0});
    // Named lines come first, then each unnamed address as hex old -> new. The new image holds
    // 0xFF at 0x200.
    EXPECT_EQ(differenceLines(result, before, after),
              (std::vector<std::string>{"CH 3 TX Freq: 467.56250 -> 467.57500", "Squelch Level: 2 -> 5",
                                        "0x200: FF -> 00"}));
}

TEST(ImageComparison, ThePresenceBitOfANamedChannelIsNoOtherAddress) {
    const DataImage before = newImage();
    DataImage added = before;
    // Giving channel 6 a receive frequency changes the presence byte too, but channel 6's own
    // lines account for that change.
    RadioMemory(added).setReceiveFrequency(6, 46256250);
    ASSERT_NE(added[layout::PresenceAddress], before[layout::PresenceAddress]);
    EXPECT_TRUE(
        compareImages(before, added, ComparedBytes::WholeImage, Language::English).otherAddresses.empty());
    // A presence bit of a channel whose texts stay the same is still listed.
    DataImage flipped = before;
    // Bit 0x80 of the presence byte is flipped with no other change, so no named line accounts for
    // it.
    flipped[layout::PresenceAddress] ^= 0x80;
    EXPECT_EQ(compareImages(before, flipped, ComparedBytes::WholeImage, Language::English).otherAddresses,
              std::vector<int>{layout::PresenceAddress});
}

TEST(VerifyMismatchMessage, NamesWhatDiffersWrittenToReadBackInBothLanguages) {
    const DataImage written = newImage();
    DataImage readBack = written;
    setTx(readBack, 3, "467.575");
    readBack[0x3B4] = 0x42;
    readBack[0x200] = 0x00; // not transferred: the verify read cannot have changed it
    // The English message is a fixed prefix followed by the lines joined with "; ".
    EXPECT_EQ(verifyMismatchMessage(written, readBack, Language::English),
              "The radio holds different data (written -> read back): CH 3 TX Freq: 467.56250 -> 467.57500; "
              "0x3B4: FF -> 42");
    EXPECT_EQ(verifyMismatchLines(written, readBack, Language::Chinese),
              (std::vector<std::string>{"信道 3 发射频率: 467.56250 -> 467.57500", "0x3B4: FF -> 42"}));
    // rfind with position 0 returns 0 only when the Chinese text begins with this prefix.
    EXPECT_EQ(verifyMismatchMessage(written, readBack, Language::Chinese)
                  .rfind("对讲机中的数据不同（写入 -> 读回）： ", 0),
              0u);

    DataImage spoiled = written;
    // All 32 bytes from 0x3B0 to 0x3CF differ by one bit.
    for (int address = 0x3B0; address < 0x3D0; ++address)
        spoiled[address] ^= 0x01;
    const std::vector<std::string> lines = verifyMismatchLines(written, spoiled, Language::English);
    // The list stops at seventeen lines, the last one "...", even though more bytes differ.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.back(), "...");
}

} // namespace
} // namespace r526
