#pragma once

#include "core/print/ReportSurface.h"

#include <emscripten/val.h>

namespace r526::web {

// The report's page in the browser: the core draws the report and the page object puts each text
// and line into an SVG drawing. The object has width (twips), clear(), text(x, y, points, text),
// textWidth(text, points) and line(x, y, dx, dy), all in twips.
class JsReportSurface : public ReportSurface {
  public:
    explicit JsReportSurface(emscripten::val page) : page_(std::move(page)) {}

    void clear() override;
    double scaleWidth() const override;
    void setFontSize(double points) override { points_ = points; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    void printText(std::string_view text) override;
    double textWidth(std::string_view text) const override;
    void line(double x, double y, double dx, double dy) override;

  private:
    emscripten::val page_;
    double points_ = 10;
    double x_ = 0;
    double y_ = 0;
};

} // namespace r526::web
