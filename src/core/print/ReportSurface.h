#pragma once

#include <string_view>

namespace r526 {

// A page the report is drawn on: the printer or the on-screen preview page. All positions and
// widths are in twips (1/1440 inch) from the top-left corner of the drawing area; font sizes are
// in points. Texts are UTF-8 and are printed with their top at the current Y.
class ReportSurface {
  public:
    virtual ~ReportSurface() = default;

    virtual void clear() = 0;
    // Width of the drawing area.
    virtual double scaleWidth() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    // Prints the text at the current position in the current font size.
    virtual void printText(std::string_view text) = 0;
    virtual double textWidth(std::string_view text) const = 0;
    // A straight line from (x, y) to (x + dx, y + dy).
    virtual void line(double x, double y, double dx, double dy) = 0;
};

} // namespace r526
