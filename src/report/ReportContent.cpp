/*
 * Builds a ReportContent from the application state. It either works out the grid texts from the
 * image on a copy of the state, or takes the grid the editor already shows.
 */
#include "report/ReportContent.h"

#include "core/app/ImageOps.h"

namespace r526::report {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ReportContent ReportContent::fromState(const r526::AppState& state) {
    // content.image below is taken from the caller's state, not from this copy.
    r526::AppState copy = state; // the grid refresh normalises the image it reads
    ReportContent content;
    content.grid = r526::refreshChannelGrid(copy);
    content.image = state.image;
    content.language = state.language;
    content.fileName = fromUtf8(state.fileName);
    return content;
}

ReportContent ReportContent::fromShown(const r526::AppState& state, const r526::ChannelCells& shownGrid) {
    // Every field is filled from the state first, then only the grid is replaced by the shown one.
    ReportContent content = fromState(state);
    content.grid = shownGrid;
    return content;
}

} // namespace r526::report
