/*
 * Records each printed text with the position and font size set before it, and each line, so tests
 * can inspect the drawing afterwards.
 */
#include "RecordingSurface.h"

#include <stdexcept>

namespace r526 {

RecordingSurface::RecordingSurface(double drawingWidth) : drawingWidth_(drawingWidth) {}

void RecordingSurface::clear() {
    texts.clear();
    lines.clear();
    ++clears;
}

void RecordingSurface::printText(std::string_view text) {
    texts.push_back({x_, y_, fontSize_, std::string(text)});
}

double RecordingSurface::textWidth(std::string_view text) const {
    // For example, at 10 points the em is 200, so "ab" measures 200 and one two-byte character
    // also measures 200.
    const double em = fontSize_ * 20;
    double width = 0;
    for (unsigned char byte : text) {
        if (byte < 0x80) {
            width += em / 2;
        } else if ((byte & 0xC0) != 0x80) { // first byte of a multi-byte character
            // Continuation bytes (10xxxxxx) add nothing, so each multi-byte character is counted
            // once.
            width += em;
        }
    }
    return width;
}

void RecordingSurface::line(double x, double y, double dx, double dy) {
    lines.push_back({x, y, dx, dy});
}

const RecordingSurface::PrintedText& RecordingSurface::text(std::string_view contents) const {
    const PrintedText* found = nullptr;
    for (const PrintedText& printed : texts) {
        if (printed.text == contents) {
            // A second match throws instead of returning either copy, so a test cannot check the
            // wrong one.
            if (found != nullptr) {
                throw std::logic_error("text printed more than once: " + std::string(contents));
            }
            found = &printed;
        }
    }
    if (found == nullptr) {
        throw std::logic_error("text not printed: " + std::string(contents));
    }
    return *found;
}

} // namespace r526
