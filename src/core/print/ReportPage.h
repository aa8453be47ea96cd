#pragma once

#include "core/text/Language.h"

#include "core/image/DataImage.h"
#include "core/model/ChannelGrid.h"
#include "core/print/ReportSurface.h"

#include <array>

namespace r526 {

// The one-page report: a centred title, the four optional-feature values read from the image and
// a ruled table copying the channel grid's 17 rows and 7 columns as they are displayed.

// Geometry of the channel table for a drawing area of the given width (twips): the table width
// W = 0.9 of the area and the seven column widths W/17 x 1, 3, 3, 2.7, 2.7, 2, 2.6, each rounded
// to the nearest twip with halves to the even neighbour.
struct ReportTable {
    int width = 0;
    std::array<int, 7> columns{};
};
ReportTable reportTableGeometry(double scaleWidth);

// Height of a report page of the given width: the page is always 10:7 tall.
int reportPageHeight(double pageWidth);

// Draws the report with scale factor s (1.0 on the printer, the zoom on the preview). The grid
// texts are the channel grid's cells [row][column], row 0 being the header row; the labels and
// the option words follow the interface language.
void drawReportPage(ReportSurface& surface, const DataImage& image, const ChannelCells& grid,
                    Language language, double s);

} // namespace r526
