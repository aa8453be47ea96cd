/*
 * Draws the report once into an off-screen picture sized from the zoom, then paints that picture
 * unchanged on every paint event, so repaints never redraw the report.
 */
#include "gui/print/PreviewPage.h"

#include "core/print/ReportPage.h"
#include "report/PainterSurface.h"

#include <QPainter>

#include <cmath>

namespace r526::gui {

namespace {

// Dots per metre of a 96 dpi picture, so that a point of text is as large as on the screen.
constexpr int ScreenDotsPerMetre = 3780;

// Rounds to the nearest pixel: at zoom 1 the 8100-twip page is 540 pixels wide.
int toPixels(double twips) {
    return static_cast<int>(std::lround(twips / PreviewPage::TwipsPerPixel));
}

} // namespace

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Picture3"));
}

void PreviewPage::draw(const report::ReportContent& content, double zoom) {
    const double width = PageWidthTwips * zoom;
    // The height is derived from the zoomed width, so both sides scale together.
    const double height = r526::reportPageHeight(width);
    picture_ = QImage(toPixels(width), toPixels(height), QImage::Format_RGB32);
    picture_.setDotsPerMeterX(ScreenDotsPerMetre);
    picture_.setDotsPerMeterY(ScreenDotsPerMetre);
    {
        // The painter lives in its own block so that it ends on the picture before the widget is
        // resized and repainted.
        QPainter painter(&picture_);
        painter.setRenderHint(QPainter::TextAntialiasing);
        report::PainterSurface surface(painter, QSizeF(width, height));
        surface.clear();
        r526::drawReportPage(surface, content.image, content.grid, content.language, zoom);
    }
    // The widget takes the picture's size, which the preview window measures for its scroll bars.
    resize(picture_.size());
    update();
}

void PreviewPage::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

} // namespace r526::gui
