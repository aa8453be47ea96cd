/*
 * Tests drawReportPage by drawing onto a RecordingSurface, which keeps every text, line and clear
 * it gets, and checking where each lands. Places are in twips and scale with the zoom s, so each
 * expectation is an unscaled place times s, and font sizes are points times s. Expected text
 * widths count half a font size per ASCII character and a full one per Chinese character, at 20
 * twips per point. reportTableGeometry supplies the table's width and columns and reportPageHeight
 * the page height for a width.
 */
#include "RecordingSurface.h"

#include "core/print/ReportPage.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>

namespace r526 {
namespace {

// A preview page at zoom s: 8100 x s twips wide, drawn edge to edge.
RecordingSurface previewPage(double s) {
    return RecordingSurface(8100 * s);
}

// Gives every cell a distinct text such as r5c2, so page.text can find any cell's drawing by
// content.
ChannelCells numberedGrid() {
    ChannelCells grid;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            grid[r][c] = "r" + std::to_string(r) + "c" + std::to_string(c);
        }
    }
    return grid;
}

// Sets only the squelch, time-out, voice and oscillator bytes; every other byte keeps a default
// DataImage's contents.
DataImage optionImage(std::uint8_t squelch, std::uint8_t timeOut, std::uint8_t voice, std::uint8_t osc) {
    DataImage image;
    image[0x3F0] = squelch;
    image[0x3F1] = timeOut;
    image[0x3F3] = voice;
    image[0x3F4] = osc;
    return image;
}

// Draws one report page onto a fresh preview page 8100 × s wide, with an empty grid unless one is
// given.
RecordingSurface drawn(const DataImage& image, bool chinese, double s, const ChannelCells& grid = {}) {
    RecordingSurface surface = previewPage(s);
    drawReportPage(surface, image, grid, chinese ? r526::Language::Chinese : r526::Language::English, s);
    return surface;
}

TEST(ReportPage, TitleIsCentredAtTheTopInTwentyFourPoints) {
    for (double s : {0.5, 1.0, 2.0}) {
        for (bool chinese : {false, true}) {
            const RecordingSurface page = drawn(DataImage(), chinese, s);
            const std::string title = chinese ? "R-526软件编程信息" : "R-526 Programming Information";
            const auto& printed = page.text(title);
            SCOPED_TRACE(title + " at " + std::to_string(s));
            EXPECT_DOUBLE_EQ(printed.fontSize, 24 * s);
            // For s = 1 in English the title is 29 × 0.5 × 24 × 20 = 6960 twips wide, so x = (8100
            // − 6960) / 2 = 570; the Chinese title counts 5 half-width and 6 full-width
            // characters.
            const double width = (chinese ? 5 * 0.5 + 6 : 29 * 0.5) * 24 * s * 20;
            EXPECT_DOUBLE_EQ(printed.x, (8100 * s - width) / 2);
            EXPECT_DOUBLE_EQ(printed.y, 360 * s);
        }
    }
}

// A label or heading in both languages with its place and font size at zoom 1; the test scales all
// three by s.
struct PlacedText {
    const char* english;
    const char* chinese;
    double x;
    double y;
    double fontSize;
};

TEST(ReportPage, HeadingsAndLabelsSitAtTheirPlacesInEitherLanguage) {
    const PlacedText expected[] = {
        {"Optional Features : ", "可选功能 : ", 240, 1320, 12},
        {"Channel Information : ", "信道信息 : ", 240, 3480, 12},
        {"Squelch Level", "静噪电平", 840, 1680, 10},
        {"TOT[s]", "发射定时[秒]", 840, 2040, 10},
        {"Voice Announce", "语音通知", 840, 2400, 10},
        {"OSC Select", "晶振选择", 840, 2760, 10},
    };
    for (double s : {1.0, 2.0}) {
        for (bool chinese : {false, true}) {
            const RecordingSurface page = drawn(DataImage(), chinese, s);
            for (const PlacedText& want : expected) {
                const auto& printed = page.text(chinese ? want.chinese : want.english);
                SCOPED_TRACE(printed.text);
                EXPECT_DOUBLE_EQ(printed.x, want.x * s);
                EXPECT_DOUBLE_EQ(printed.y, want.y * s);
                EXPECT_DOUBLE_EQ(printed.fontSize, want.fontSize * s);
            }
        }
    }
}

struct OptionCase {
    const char* name;
    std::uint8_t squelch, timeOut, voice, osc;
    bool chinese;
    std::array<const char*, 4> values; // squelch, TOT, voice, oscillator
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportOptionValues : public testing::TestWithParam<OptionCase> {};

TEST_P(ReportOptionValues, PrintAtColumn3480OnTheirLabelsLine) {
    const OptionCase& c = GetParam();
    const double s = 1.5;
    const RecordingSurface page = drawn(optionImage(c.squelch, c.timeOut, c.voice, c.osc), c.chinese, s);
    const double ys[] = {1680, 2040, 2400, 2760};
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        const auto it = std::find_if(page.texts.begin(), page.texts.end(),
                                     [&](const auto& t) { return t.x == 3480 * s && t.y == ys[i] * s; });
        ASSERT_NE(it, page.texts.end()) << "value " << i;
        EXPECT_EQ(it->text, c.values[i]) << "value " << i;
        EXPECT_DOUBLE_EQ(it->fontSize, 10 * s);
    }
}

// Squelch 10 and time-out 10 fall back to 4 and 180, a time-out step prints as 60 seconds (9 gives
// 540), and only oscillator byte 0x55 prints 13M; language changes Off, Chinese and English but no
// number or oscillator text.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ReportOptionValues,
    testing::Values(OptionCase{"AllFF", 0xFF, 0xFF, 0xFF, 0xFF, false, {"4", "180", "Off", "12.8M"}},
                    OptionCase{"AllFFChinese", 0xFF, 0xFF, 0xFF, 0xFF, true, {"4", "180", "关", "12.8M"}},
                    OptionCase{"NewImageOsc", 0, 1, 1, 0x55, false, {"0", "60", "Chinese", "13M"}},
                    OptionCase{"TimerOff", 9, 0, 0x06, 0xAA, false, {"9", "Off", "English", "12.8M"}},
                    OptionCase{"TimerOffChinese", 10, 0, 0x06, 0x55, true, {"4", "关", "英文", "13M"}},
                    OptionCase{"TimerNine", 3, 9, 0x07, 0x00, false, {"3", "540", "Off", "12.8M"}},
                    OptionCase{"TimerTen", 5, 10, 0x05, 0xFF, true, {"5", "180", "中文", "12.8M"}}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

// The title is drawn first in both languages and starts with the model name either way, and both
// languages draw equally many texts.
TEST(ReportPage, LanguageSwitchKeepsModelNameAndOscillatorText) {
    for (std::uint8_t osc : {std::uint8_t{0x55}, std::uint8_t{0x00}}) {
        const DataImage image = optionImage(4, 3, 0, osc);
        const RecordingSurface english = drawn(image, false, 1);
        const RecordingSurface chinese = drawn(image, true, 1);
        const std::string oscText = osc == 0x55 ? "13M" : "12.8M";
        EXPECT_EQ(english.text(oscText).y, 2760);
        EXPECT_EQ(chinese.text(oscText).y, 2760);
        EXPECT_EQ(english.texts.front().text.substr(0, 5), "R-526");
        EXPECT_EQ(chinese.texts.front().text.substr(0, 5), "R-526");
        EXPECT_NE(english.texts.front().text, chinese.texts.front().text);
        ASSERT_EQ(english.texts.size(), chinese.texts.size());
    }
}

// A zoom, the page width given to RecordingSurface and reportTableGeometry, and the table and
// seven column widths expected for it.
struct TableCase {
    double s;
    double scaleWidth;
    int tableWidth;
    std::array<int, 7> columns;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << "scale " << c.s << ", width " << c.scaleWidth;
}

class ReportTableRulings : public testing::TestWithParam<TableCase> {};

// Lines come as 18 horizontal rulings, then 8 vertical ones. Horizontals start at 300 × s, 4000 ×
// s and step 255 × s down, spanning the table width, which already derives from the page width and
// is not scaled again. Verticals span 4335 × s, 17 rows of 255, at the left edge and after each
// column.
TEST_P(ReportTableRulings, EighteenAcrossAndEightDown) {
    const TableCase& c = GetParam();
    RecordingSurface page(c.scaleWidth);
    drawReportPage(page, DataImage(), ChannelCells{}, r526::Language::English, c.s);

    const ReportTable table = reportTableGeometry(c.scaleWidth);
    EXPECT_EQ(table.width, c.tableWidth);
    EXPECT_EQ(table.columns, c.columns);

    ASSERT_EQ(page.lines.size(), 18u + 8u);
    for (int i = 0; i <= 17; ++i) {
        const auto& line = page.lines[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(line.x, 300 * c.s);
        EXPECT_DOUBLE_EQ(line.y, (4000 + 255 * i) * c.s);
        EXPECT_DOUBLE_EQ(line.dx, c.tableWidth);
        EXPECT_DOUBLE_EQ(line.dy, 0);
    }
    double edge = 300 * c.s;
    for (int j = 0; j < 8; ++j) {
        const auto& line = page.lines[18 + static_cast<std::size_t>(j)];
        if (j > 0) {
            edge += c.columns[static_cast<std::size_t>(j - 1)];
        }
        EXPECT_DOUBLE_EQ(line.x, edge) << "vertical " << j;
        EXPECT_DOUBLE_EQ(line.y, 4000 * c.s);
        EXPECT_DOUBLE_EQ(line.dx, 0);
        EXPECT_DOUBLE_EQ(line.dy, 4335 * c.s);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, ReportTableRulings,
                         testing::Values(
                             // The preview page at 100 % and 200 %.
                             TableCase{1, 8100, 7290, {429, 1286, 1286, 1158, 1158, 858, 1115}},
                             TableCase{2, 16200, 14580, {858, 2573, 2573, 2316, 2316, 1715, 2230}},
                             // W/17 x 2.7 = 1120.5 rounds to the even 1120.
                             TableCase{1, 7839, 7055, {415, 1245, 1245, 1120, 1120, 830, 1079}},
                             // 0.9 x 7845 = 7060.5 rounds to the even 7060.
                             TableCase{1, 7845, 7060, {415, 1246, 1246, 1121, 1121, 831, 1080}}));

// A cell's x is its column's left edge plus half of what the column leaves beside the text width;
// y is 4050 × s plus 255 × s per row, 50 × s below that row's ruling. The over-wide text in row 5,
// column 2 gets a negative margin and starts left of its column.
TEST(ReportPage, EveryGridCellIsCentredInItsColumn) {
    for (double s : {1.0, 2.0}) {
        ChannelCells grid = numberedGrid();
        grid[5][2] = "a text far wider than its column is";
        const RecordingSurface page = drawn(DataImage(), false, s, grid);
        const ReportTable table = reportTableGeometry(8100 * s);
        for (std::size_t r = 0; r < 17; ++r) {
            double left = 300 * s;
            for (std::size_t c = 0; c < 7; ++c) {
                const auto& printed = page.text(grid[r][c]);
                const double width = static_cast<double>(grid[r][c].size()) * 0.5 * 9 * s * 20;
                EXPECT_DOUBLE_EQ(printed.x, left + (table.columns[c] - width) / 2) << grid[r][c];
                EXPECT_DOUBLE_EQ(printed.y, 4050 * s + 255 * static_cast<double>(r) * s);
                EXPECT_DOUBLE_EQ(printed.fontSize, 9 * s);
                left += table.columns[c];
            }
        }
        const double wideLeft = 300 * s + table.columns[0] + table.columns[1];
        EXPECT_LT(page.text(grid[5][2]).x, wideLeft);
    }
}

// 1 title, 2 headings, 4 labels, 4 values and 17 × 7 cells, with no clear, so the page draws over
// whatever the surface holds.
TEST(ReportPage, DrawsNothingElseAndLeavesTheSurfaceUncleared) {
    const RecordingSurface page = drawn(DataImage(), false, 1, numberedGrid());
    EXPECT_EQ(page.texts.size(), 1u + 2u + 4u + 4u + 17u * 7u);
    EXPECT_EQ(page.clears, 0);
}

// Height is width × 10 / 7 rounded half to even: 8100 gives 11571.43, so 11571, and 16200 gives
// 23142.86, so 23143.
TEST(ReportPage, PageIsTenBySevenTall) {
    EXPECT_EQ(reportPageHeight(8100), 11571);
    EXPECT_EQ(reportPageHeight(16200), 23143);
    EXPECT_EQ(reportPageHeight(7000), 10000);
    EXPECT_EQ(reportPageHeight(7.35), 10); // 10.5 to the even 10
}

} // namespace
} // namespace r526
