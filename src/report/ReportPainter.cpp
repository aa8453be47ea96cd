/*
 * Fits the report page to a printer or PDF device. reportLayout derives a page of its own size
 * from the paper's width and margins. paint draws one page through a PainterSurface sized, in
 * twips, to the device's paint rectangle.
 */
#include "report/ReportPainter.h"

#include "core/print/ReportPage.h"
#include "report/PainterSurface.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace r526::report {

namespace {

constexpr double TwipsPerInch = 1440;

} // namespace

QPageLayout ReportPainter::reportLayout(const QPageLayout& paper) {
    const double width = paper.fullRect(QPageLayout::Inch).width() * TwipsPerInch;
    // The width goes to twips so that reportPageHeight works in the report's units, then both
    // sides return to inches; an 8.5-inch width is 12240 twips.
    const QSizeF size(width / TwipsPerInch, r526::reportPageHeight(width) / TwipsPerInch);
    // ExactMatch keeps the computed size as given instead of snapping it to a nearby standard
    // paper size.
    const QPageSize pageSize(size, QPageSize::Inch, QStringLiteral("R-526 report"), QPageSize::ExactMatch);
    QPageLayout layout(pageSize, QPageLayout::Portrait, paper.margins(QPageLayout::Inch), QPageLayout::Inch);
    layout.setMode(QPageLayout::StandardMode);
    return layout;
}

bool ReportPainter::paint(QPagedPaintDevice& device, const ReportContent& content) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Inch);
    // The drawing size is the paint rectangle, which is the paper less its margins, in twips; the
    // surface's origin is that rectangle's corner.
    PainterSurface surface(painter, area.size() * TwipsPerInch);
    r526::drawReportPage(surface, content.image, content.grid, content.language, 1.0);
    // The result of end() is returned, so a page that cannot be finished also reports false.
    return painter.end();
}

} // namespace r526::report
