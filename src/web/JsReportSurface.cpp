/*
 * Passes the report's drawing calls to the page object, sending each text with the position and
 * font size most recently set through the surface's setters.
 */
#include "web/JsReportSurface.h"

#include <string>

namespace r526::web {

void JsReportSurface::clear() {
    page_.call<void>("clear");
}

double JsReportSurface::scaleWidth() const {
    return page_["width"].as<double>();
}

void JsReportSurface::printText(std::string_view text) {
    page_.call<void>("text", x_, y_, points_, std::string(text));
}

double JsReportSurface::textWidth(std::string_view text) const {
    return page_.call<double>("textWidth", std::string(text), points_);
}

void JsReportSurface::line(double x, double y, double dx, double dy) {
    page_.call<void>("line", x, y, dx, dy);
}

} // namespace r526::web
