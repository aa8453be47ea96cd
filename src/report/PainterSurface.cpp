/*
 * Draws the report on a QPainter. Positions and lengths arrive in twips and are scaled by the
 * device's logical dpi over 1440. Text is placed by its top edge, and widths measured back are
 * turned into twips the same way, so a caller can lay out text with textWidth and draw it with
 * printText at a matching place. The pen and font are set on the painter in the constructor, and
 * the font again on each setFontSize.
 */
#include "report/PainterSurface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>

namespace r526::report {

namespace {

// Rulings are drawn one screen pixel (1/96 inch) wide whatever the device's resolution, so they
// stay visible on a high-resolution printer.
constexpr double RulingInches = 1.0 / 96;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter, QSizeF drawingSize)
    : painter_(painter), drawingSize_(drawingSize), dpiX_(painter.device()->logicalDpiX()),
      dpiY_(painter.device()->logicalDpiY()), font_(reportFont()) {
    QPen pen(Qt::black);
    // The pen is never thinner than one device unit: at 1200 dpi it is 1200/96 = 12.5 units, and
    // at 96 dpi it is exactly 1.
    pen.setWidthF(std::max(1.0, RulingInches * dpiX_));
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    painter_.setFont(font_);
}

QFont PainterSurface::reportFont() {
    QFont font;
    font.setFamilies(
        {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Microsoft YaHei", "PingFang SC", "SimSun", "Arial"});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void PainterSurface::clear() {
    painter_.fillRect(QRectF(0, 0, toDeviceX(drawingSize_.width()), toDeviceY(drawingSize_.height())),
                      Qt::white);
}

void PainterSurface::setFontSize(double points) {
    font_.setPointSizeF(points);
    painter_.setFont(font_);
}

void PainterSurface::printText(std::string_view text) {
    const QFontMetricsF metrics(font_, painter_.device());
    // The current position is the top of the text, but QPainter draws from the baseline, so the
    // font's ascent on this device is added to y.
    painter_.drawText(QPointF(toDeviceX(x_), toDeviceY(y_) + metrics.ascent()), fromUtf8(text));
}

double PainterSurface::textWidth(std::string_view text) const {
    const QFontMetricsF metrics(font_, painter_.device());
    // Device units go back to twips: a 96-unit advance at 96 dpi is 96 * 1440 / 96 = 1440 twips,
    // one inch.
    return metrics.horizontalAdvance(fromUtf8(text)) * 1440 / dpiX_;
}

void PainterSurface::line(double x, double y, double dx, double dy) {
    painter_.drawLine(QPointF(toDeviceX(x), toDeviceY(y)), QPointF(toDeviceX(x + dx), toDeviceY(y + dy)));
}

} // namespace r526::report
