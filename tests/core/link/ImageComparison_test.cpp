#include "ChannelFixture.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/codec/FrequencyCodec.h"
#include "core/image/MemoryLayout.h"
#include "core/link/ImageComparison.h"
#include "core/link/VerifyMismatch.h"
#include "core/print/ReportValues.h"
#include "core/text/Catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace r526 {
namespace {

DataImage NewImage() {
    AppState state;
    fillNewImage(state);
    programChannel(state.image, 3, "467.5625");
    return state.image;
}

void SetTx(DataImage& image, int channel, std::string_view frequency) {
    const auto bytes = encodeFrequency(frequency);
    for (int i = 0; i < 4; ++i)
        image.at(channel, 4 + i) = bytes[static_cast<std::size_t>(i)];
}

struct ComparisonCase {
    std::string name;
    std::function<void(DataImage&)> change;
    bool chinese;
    std::vector<std::string> lines;
    std::vector<int> otherAddresses;
};

void PrintTo(const ComparisonCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageComparisonTest : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(ImageComparisonTest, NamesWhatChangedInTheWordsOfTheGrid) {
    const ComparisonCase& c = GetParam();
    const DataImage before = NewImage();
    DataImage after = before;
    c.change(after);
    const ImageComparison result =
        compareImages(before, after, ComparedBytes::WholeImage,
                      (c.chinese ? r526::Language::Chinese : r526::Language::English));
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.otherAddresses, c.otherAddresses);
    EXPECT_FALSE(result.equal());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ImageComparisonTest,
    ::testing::Values(ComparisonCase{"TxFrequency",
                                     [](DataImage& image) { SetTx(image, 3, "467.575"); },
                                     false,
                                     {"CH 3 TX Freq: 467.56250 -> 467.57500"},
                                     {}},
                      ComparisonCase{"TxFrequencyChinese",
                                     [](DataImage& image) { SetTx(image, 3, "467.575"); },
                                     true,
                                     {"信道 3 发射频率: 467.56250 -> 467.57500"},
                                     {}},
                      ComparisonCase{"NewChannel",
                                     [](DataImage& image) { programChannel(image, 5, "462.5625", 0x00); },
                                     false,
                                     {"CH 5 RX Freq: - -> 462.56250", "CH 5 TX Freq: - -> 462.56250",
                                      "CH 5 QT/DQT Dec: - -> None", "CH 5 QT/DQT Enc: - -> None",
                                      "CH 5 TX Power: - -> Low", "CH 5 Wide/Narrow: - -> Narrow"},
                                     {}},
                      ComparisonCase{"Squelch",
                                     [](DataImage& image) { image[layout::SquelchAddress] = 3; },
                                     false,
                                     {"Squelch Level: 2 -> 3"},
                                     {}},
                      ComparisonCase{"Band",
                                     [](DataImage& image) {
                                         AppState state;
                                         state.image = image;
                                         state.bandLowMHz = 136;
                                         state.bandHighMHz = 174;
                                         bandToImage(state);
                                         image = state.image;
                                     },
                                     false,
                                     {"Band: 400-470 -> 136-174"},
                                     {}},
                      ComparisonCase{"UnnamedBytes",
                                     [](DataImage& image) {
                                         image[0x012] ^= 0x01;
                                         image[0x200] = 0x00;
                                     },
                                     false,
                                     {},
                                     {0x012, 0x200}},
                      ComparisonCase{"NamedAndUnnamed",
                                     [](DataImage& image) {
                                         image[layout::SquelchAddress] = 5;
                                         image[0x3B4] = 0x42;
                                     },
                                     false,
                                     {"Squelch Level: 2 -> 5"},
                                     {0x3B4}}),
    [](const auto& info) { return info.param.name; });

TEST(ImageComparison, EqualImagesHaveNoDifference) {
    const DataImage image = NewImage();
    const ImageComparison result =
        compareImages(image, image, ComparedBytes::WholeImage, r526::Language::English);
    EXPECT_TRUE(result.equal());
    EXPECT_TRUE(result.lines.empty());
    EXPECT_TRUE(result.otherAddresses.empty());
}

TEST(ImageComparison, TransferredBlocksLeaveOutTheUntransferredArea) {
    const DataImage before = NewImage();
    DataImage after = before;
    after[0x128] ^= 0xFF;
    after[0x3AF] ^= 0xFF;
    EXPECT_TRUE(
        compareImages(before, after, ComparedBytes::TransferredBlocks, r526::Language::English).equal());
    after[0x127] ^= 0x01;
    after[0x3B0] ^= 0x01;
    const ImageComparison result =
        compareImages(before, after, ComparedBytes::TransferredBlocks, r526::Language::English);
    EXPECT_EQ(result.addresses, (std::vector<int>{0x127, 0x3B0}));
    EXPECT_EQ(compareImages(before, after, ComparedBytes::WholeImage, r526::Language::English).addresses,
              (std::vector<int>{0x127, 0x128, 0x3AF, 0x3B0}));
}

TEST(ImageComparison, TransferredAddressesAreTheFortySevenBlocks) {
    int transferred = 0;
    for (int address = 0; address < DataImage::Size; ++address)
        transferred += isTransferredAddress(address) ? 1 : 0;
    EXPECT_EQ(transferred, 47 * 8);
    EXPECT_FALSE(isTransferredAddress(-1));
    EXPECT_FALSE(isTransferredAddress(DataImage::Size));
}

TEST(VerifyMismatchMessage, CountsAndListsTheAddressesInBothLanguages) {
    EXPECT_EQ(verifyMismatchMessage({0x012, 0x1A4}, r526::Language::English),
              "The radio holds different data at 2 places: 0x012, 0x1A4");
    EXPECT_EQ(verifyMismatchMessage({0x3F0}, r526::Language::Chinese), "对讲机中的数据有 1 处不同：0x3F0");
    std::vector<int> many;
    for (int address = 0; address < 20; ++address)
        many.push_back(address);
    const std::string message = verifyMismatchMessage(many, r526::Language::English);
    EXPECT_EQ(message.rfind("The radio holds different data at 20 places: 0x000, 0x001, ", 0), 0u);
    EXPECT_NE(message.find("0x00F, ..."), std::string::npos);
    EXPECT_EQ(message.find("0x010"), std::string::npos);
}

TEST(SafeWriteTexts, EveryTextExistsInBothLanguages) {
    for (int id = static_cast<int>(Text::SafeWriteBandLabel);
         id <= static_cast<int>(Text::SafeWriteBackupKept); ++id) {
        const auto which = static_cast<Text>(id);
        EXPECT_FALSE(text(which, r526::Language::English).empty()) << id;
        EXPECT_FALSE(text(which, r526::Language::Chinese).empty()) << id;
        EXPECT_NE(text(which, r526::Language::English), text(which, r526::Language::Chinese)) << id;
    }
}

} // namespace
} // namespace r526
