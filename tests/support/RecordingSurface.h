#pragma once

#include "core/print/ReportSurface.h"

#include <string>
#include <vector>

namespace r526 {

// A report surface that keeps what is drawn on it. Text widths are a fixed function of the text:
// half an em for each ASCII character and a whole em for any other, an em being the font size in
// twips (points x 20).
class RecordingSurface : public ReportSurface {
  public:
    struct PrintedText {
        double x;
        double y;
        double fontSize;
        std::string text;
    };
    struct Line {
        double x;
        double y;
        double dx;
        double dy;
    };

    explicit RecordingSurface(double drawingWidth);

    void clear() override;
    double scaleWidth() const override { return drawingWidth_; }
    void setFontSize(double points) override { fontSize_ = points; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    void printText(std::string_view text) override;
    double textWidth(std::string_view text) const override;
    void line(double x, double y, double dx, double dy) override;

    // The text printed with exactly these contents; throws when there is none or more than one.
    const PrintedText& text(std::string_view contents) const;

    std::vector<PrintedText> texts;
    std::vector<Line> lines;
    int clears = 0;

  private:
    double drawingWidth_;
    double fontSize_ = 0;
    double x_ = 0;
    double y_ = 0;
};

} // namespace r526
