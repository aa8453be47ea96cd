/*
 * Draws the one-page report on a ReportSurface in a fixed order: the title, then the option block,
 * then the channel table. Positions are unscaled twip constants multiplied by s, so the printer
 * and the preview share one layout. Every text goes through printAt, which sets both X and Y
 * before printing. The table's width and columns come from reportTableGeometry, applied to the
 * surface's current drawing width.
 */
#include "core/print/ReportPage.h"

#include "core/codec/Numbers.h"
#include "core/print/ReportValues.h"
#include "core/text/ProgramNames.h"
#include "core/text/StringTable.h"

#include <string>

namespace r526 {

namespace {

// Table geometry in unscaled twips.
constexpr double TableLeft = 300;
constexpr double TableTop = 4000;
constexpr double RowHeight = 255;
// One header row plus the sixteen channel rows. The table draws TableRows + 1 horizontal rulings.
constexpr int TableRows = 17;
// Keeps the cell text clear of the ruling above it. A row's text top is its ruling Y plus 50.
constexpr double TextDrop = 50; // cell text top below the row's upper ruling

// The factors add up to 17. Dividing the table width by 17 therefore makes the unrounded columns
// fill the width exactly.
constexpr std::array<double, 7> ColumnFactors{1, 3, 3, 2.7, 2.7, 2, 2.6};

void printAt(ReportSurface& surface, double x, double y, std::string_view text) {
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    surface.printText(text);
}

std::string heading(TextId textId, Language language) {
    // Every section heading and caption ends in " : ".
    return std::string(r526::text(textId, language)) + " : ";
}

void drawTitle(ReportSurface& surface, Language language, double s) {
    // The font size must be set before textWidth is called, because the centring below measures
    // the title at this size.
    surface.setFontSize(24 * s);
    const std::string title = std::string(ModelName) + std::string(r526::text(TextId::ReportTitle, language));
    // Centres horizontally: x = (area width - title width) / 2.
    printAt(surface, (surface.scaleWidth() - surface.textWidth(title)) / 2, 360 * s, title);
}

void drawOptions(ReportSurface& surface, const DataImage& image, Language language, double s) {
    surface.setFontSize(12 * s);
    printAt(surface, 240 * s, 1320 * s, heading(TextId::OptionalFeaturesCaption, language));
    printAt(surface, 240 * s, 3480 * s, heading(TextId::ReportChannelInformation, language));

    // The option strings live until the function returns. That lets each OptionLine hold a
    // reference to them instead of a copy.
    const ReportValueTexts values = reportValues(image, language);
    struct OptionLine {
        double y;
        TextId labelId;
        const std::string& value;
    };
    const std::array<OptionLine, 4> lines{{{1680, TextId::SquelchLevelLabel, values.squelch},
                                           {2040, TextId::TimeOutTimerLabel, values.timeOut},
                                           {2400, TextId::VoiceAnnounceLabel, values.voice},
                                           {2760, TextId::OscillatorSelectCaption, values.oscillator}}};
    // Labels print at X 840 and values at X 3480, one line every 360 twips from 1680.
    surface.setFontSize(10 * s);
    for (const OptionLine& line : lines) {
        printAt(surface, 840 * s, line.y * s, r526::text(line.labelId, language));
        printAt(surface, 3480 * s, line.y * s, line.value);
    }
}

void drawTable(ReportSurface& surface, const ChannelCells& grid, double s) {
    const ReportTable table = reportTableGeometry(surface.scaleWidth());
    const double left = TableLeft * s;
    const double top = TableTop * s;
    const double height = RowHeight * TableRows * s;

    for (int i = 0; i <= TableRows; ++i) {
        // Each ruling starts at the table's left edge and runs the whole table width.
        surface.line(left, (TableTop + RowHeight * i) * s, table.width, 0);
    }
    // One vertical line on the left edge, then one after each column, moving right by that
    // column's width.
    surface.line(left, top, 0, height);
    double edge = left;
    for (int width : table.columns) {
        edge += width;
        surface.line(edge, top, 0, height);
    }

    surface.setFontSize(9 * s);
    for (int r = 0; r < TableRows; ++r) {
        double columnLeft = left;
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const std::string& text = grid[r][c];
            // Centres each cell in its column: x = column left + (column width - text width) / 2.
            // Row r's text top is (TableTop + TextDrop + r × RowHeight) × s.
            printAt(surface, columnLeft + (table.columns[c] - surface.textWidth(text)) / 2,
                    (TableTop + TextDrop) * s + RowHeight * r * s, text);
            columnLeft += table.columns[c];
        }
    }
}

} // namespace

ReportTable reportTableGeometry(double scaleWidth) {
    ReportTable table;
    // For an area 11000 twips wide, the table is 9900 twips. The columns come out as 582, 1747,
    // 1747, 1572, 1572, 1165 and 1514. These add to 9899, so rounding can leave the columns short
    // of the width.
    table.width = static_cast<int>(roundHalfEven(scaleWidth * 0.9));
    for (std::size_t c = 0; c < ColumnFactors.size(); ++c) {
        table.columns[c] = static_cast<int>(roundHalfEven(table.width / 17.0 * ColumnFactors[c]));
    }
    return table;
}

int reportPageHeight(double pageWidth) {
    // A page 8400 twips wide is 12000 twips tall.
    return static_cast<int>(roundHalfEven(pageWidth / 7 * 10));
}

void drawReportPage(ReportSurface& surface, const DataImage& image, const ChannelCells& grid,
                    Language language, double s) {
    // The order matters only for font size. Each step sets its own font size before printing.
    drawTitle(surface, language, s);
    drawOptions(surface, image, language, s);
    drawTable(surface, grid, s);
}

} // namespace r526
