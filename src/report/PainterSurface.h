#pragma once

#include "core/print/ReportSurface.h"

#include <QFont>
#include <QSizeF>

class QPainter;

namespace r526::report {

// The report surface over a QPainter: twips become device units at 1440 per inch of the device's
// resolution, so the same page comes out on a 1200 dpi printer, in a PDF and on a 96 dpi screen
// image. The drawing area starts at the painter's origin. Texts use a font that carries Chinese
// as well as Latin letters, so both languages show on screen and are embedded in a PDF.
class PainterSurface : public r526::ReportSurface {
  public:
    // The painter must be active; sizes are in twips.
    PainterSurface(QPainter& painter, QSizeF drawingSize);

    void clear() override;
    double scaleWidth() const override { return drawingSize_.width(); }
    void setFontSize(double points) override;
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    void printText(std::string_view text) override;
    double textWidth(std::string_view text) const override;
    void line(double x, double y, double dx, double dy) override;

    // The font family list of the report.
    static QFont reportFont();

  private:
    double toDeviceX(double twips) const { return twips * dpiX_ / 1440; }
    double toDeviceY(double twips) const { return twips * dpiY_ / 1440; }

    QPainter& painter_;
    QSizeF drawingSize_;
    double dpiX_;
    double dpiY_;
    QFont font_;
    double x_ = 0;
    double y_ = 0;
};

} // namespace r526::report
