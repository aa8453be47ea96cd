/*
 * Checks refreshChannelGrid, which turns the sixteen 16-byte channel rows of an AppState's image
 * into a table of headers plus a number and six text cells per channel, and rewrites rows it
 * cannot show in full. Tests write raw row bytes with setRow, refresh, then compare the cells and
 * the bytes read back with rowOf. updateFreeArea, taken from the cells or from the image, and
 * channelsInUse count what the programmed channels take, from 256 free bytes down to 0 in 16-byte
 * steps.
 */
#include "core/app/ImageOps.h"
#include "core/model/ChannelGrid.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace r526 {
namespace {

using Row = std::array<std::uint8_t, 16>;

// A fresh image from fillNewImage in the chosen language, so headers and tone texts follow it.
AppState newState(bool chinese = false) {
    AppState state;
    state.language = (chinese ? r526::Language::Chinese : r526::Language::English);
    fillNewImage(state);
    return state;
}

// Rows are written byte by byte through image.at(channel, byte), with channels numbered 1-16 as in
// the grid.
void setRow(AppState& state, int channel, const Row& bytes) {
    for (int b = 0; b < 16; ++b)
        state.image.at(channel, b) = bytes[static_cast<std::size_t>(b)];
}

Row rowOf(const AppState& state, int channel) {
    Row bytes{};
    for (int b = 0; b < 16; ++b)
        bytes[static_cast<std::size_t>(b)] = state.image.at(channel, b);
    return bytes;
}

// 440.12500 / 445.50000, decode 67.0 Hz, encode D754I, High, Narrow; bytes 13-15 hold data.
const Row FullChannel{0x00, 0x25, 0x01, 0x44, 0x00, 0x00, 0x55, 0x44,
                      0x9E, 0x02, 0xEC, 0xA1, 0x01, 0x11, 0x22, 0x33};

TEST(grid_, NewImageShowsHeadersNumbersAndEmptyCells) {
    AppState state = newState();
    const DataImage before = state.image;
    const ChannelCells cells = refreshChannelGrid(state);
    const std::array<std::string, 7> headers{"CH.",         "RX Freq[MHz]", "TX Freq[MHz]", "QT/DQT Dec.",
                                             "QT/DQT Enc.", "TX Power",     "Wide/Narrow"};
    // Row 0 holds the headers; rows 1-16 start with their number.
    EXPECT_EQ(cells[0], headers);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(cells[static_cast<std::size_t>(n)][0], std::to_string(n));
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(cells[static_cast<std::size_t>(n)][static_cast<std::size_t>(col)], "")
                << n << "," << col;
    }
    // Refreshing a new image leaves it unchanged.
    EXPECT_EQ(state.image, before);
    // With no programmed channel, all 256 bytes of channel rows are free.
    EXPECT_EQ(updateFreeArea(cells), 256);
    EXPECT_EQ(updateFreeArea(state.image), 256);
}

TEST(grid_, HeadersFollowTheLanguage) {
    EXPECT_EQ(channelGridHeaders(r526::Language::English)[5], "TX Power");
    const std::array<std::string, 7> chinese{"信道",       "接收频率[MHz]", "发射频率[MHz]", "QT/DQT解码",
                                             "QT/DQT编码", "发射功率",      "宽带/窄带"};
    EXPECT_EQ(channelGridHeaders(r526::Language::Chinese), chinese);
    AppState state = newState(true);
    EXPECT_EQ(refreshChannelGrid(state)[0], chinese);
}

struct RowCase {
    const char* name;
    Row stored;
    std::array<std::string, 6> english; // columns 1-6
    std::array<std::string, 6> chinese;
    // The row bytes expected after the refresh has rewritten what it cannot show.
    Row normalised;
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class ChannelRowTest : public testing::TestWithParam<RowCase> {};

// Channel 9 is used, and each case runs in both languages, which must normalise the stored row the
// same way.
TEST_P(ChannelRowTest, ShowsAndNormalisesTheChannel) {
    const RowCase& c = GetParam();
    for (const bool chinese : {false, true}) {
        AppState state = newState(chinese);
        setRow(state, 9, c.stored);
        const ChannelCells cells = refreshChannelGrid(state);
        const auto& expected = chinese ? c.chinese : c.english;
        for (std::size_t col = 1; col <= 6; ++col)
            EXPECT_EQ(cells[9][col], expected[col - 1]) << "column " << col << (chinese ? " (Chinese)" : "");
        EXPECT_EQ(rowOf(state, 9), c.normalised);
        EXPECT_EQ(cells[9][0], "9");
    }
}

// A fully erased row, what refresh leaves when the receive frequency is invalid.
constexpr Row Blank{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

INSTANTIATE_TEST_SUITE_P(
    Rows, ChannelRowTest,
    testing::Values(
        RowCase{"Full",
                FullChannel,
                {"440.12500", "445.50000", "67.0", "D754I", "High", "Narrow"},
                {"440.12500", "445.50000", "67.0", "D754I", "高", "窄带"},
                FullChannel},
        RowCase{
            "InvalidReceiveErasesTheRow",
            {0x00, 0x4A, 0x01, 0x44, 0x00, 0x00, 0x55, 0x44, 0x9E, 0x02, 0xEC, 0xA1, 0x01, 0x11, 0x22, 0x33},
            {"", "", "", "", "", ""},
            {"", "", "", "", "", ""},
            Blank},
        RowCase{
            "InvalidTransmitDropsTransmitSide",
            {0x00, 0x25, 0x01, 0x44, 0xA0, 0x00, 0x55, 0x44, 0x9E, 0x02, 0xEC, 0xA1, 0x02, 0x11, 0x22, 0x33},
            {"440.12500", "", "67.0", "", "Low", "Wide"},
            {"440.12500", "", "67.0", "", "低", "宽带"},
            {0x00, 0x25, 0x01, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0x9E, 0x02, 0xFF, 0xFF, 0x02, 0x11, 0x22, 0x33}},
        RowCase{
            "ReceiveOnlyWithoutTones",
            {0x00, 0x00, 0x50, 0x46, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
            {"465.00000", "", "None", "", "High", "Wide"},
            {"465.00000", "", "无", "", "高", "宽带"},
            {0x00, 0x00, 0x50, 0x46, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        RowCase{
            "ZeroFrequencyStillShown",
            {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0xFC, 0xFF, 0xFF, 0xFF},
            {"0.00000", "0.00000", "None", "None", "Low", "Narrow"},
            {"0.00000", "0.00000", "无", "无", "低", "窄带"},
            {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xFF, 0xFF, 0xFC, 0xFF, 0xFF,
             0xFF}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(grid_, FreeAreaCountsChannelsWithANonZeroReceiveFrequency) {
    AppState state = newState();
    // Each counted channel takes 16 bytes: five programmed leave 256 - 5 * 16 = 176, and all
    // sixteen leave 0.
    const int programmed[] = {1, 4, 7, 12, 16};
    for (const int n : programmed)
        setRow(state, n, FullChannel);
    ChannelCells cells = refreshChannelGrid(state);
    EXPECT_EQ(updateFreeArea(cells), 176);
    EXPECT_EQ(updateFreeArea(state.image), 176);
    EXPECT_EQ(channelsInUse(state.image), 5);

    // A channel whose receive frequency reads 0.00000 does not count.
    setRow(state, 2,
           {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    cells = refreshChannelGrid(state);
    EXPECT_EQ(cells[2][1], "0.00000");
    EXPECT_EQ(updateFreeArea(cells), 176);
    EXPECT_EQ(updateFreeArea(state.image), 176);
    EXPECT_EQ(channelsInUse(state.image), 5);

    for (int n = 1; n <= 16; ++n)
        setRow(state, n, FullChannel);
    cells = refreshChannelGrid(state);
    EXPECT_EQ(updateFreeArea(cells), 0);
    EXPECT_EQ(updateFreeArea(state.image), 0);
    EXPECT_EQ(channelsInUse(state.image), 16);
}

TEST(grid_, RefreshLeavesEverythingOutsideTheChannelRowsAlone) {
    AppState state = newState();
    // With 0x5A in every byte no channel row is valid, so refresh erases each of them to 0xFF.
    state.image.fill(0x5A); // no channel reads as a frequency
    const DataImage before = state.image;
    refreshChannelGrid(state);
    for (int address = 0; address < DataImage::Size; ++address) {
        // Channel rows span 0x010-0x10F, sixteen rows of 16 bytes; every other byte must keep its
        // fill.
        const bool channelRow = address >= 0x010 && address <= 0x10F;
        EXPECT_EQ(state.image[address], channelRow ? 0xFF : before[address]) << address;
    }
}

} // namespace
} // namespace r526
