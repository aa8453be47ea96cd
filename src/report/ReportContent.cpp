#include "gui/print/ReportContent.h"

#include <QTableWidget>
#include <QTableWidgetItem>

namespace r526::gui {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

ReportContent ReportContent::fromState(const r526::AppState& state) {
    r526::AppState copy = state; // the grid refresh normalises the image it reads
    ReportContent content;
    content.grid = r526::refreshChannelGrid(copy);
    content.image = state.image;
    content.chinese = state.chinese;
    content.fileName = fromUtf8(state.fileName);
    return content;
}

ReportContent ReportContent::fromProgram(const r526::AppState& state, const QWidget* mainWindow) {
    ReportContent content = fromState(state);
    const auto* grid = mainWindow ? mainWindow->findChild<const QTableWidget*>("ChannelGrid") : nullptr;
    if (grid == nullptr || grid->rowCount() < static_cast<int>(content.grid.size()) ||
        grid->columnCount() < static_cast<int>(content.grid[0].size())) {
        return content;
    }
    for (std::size_t r = 0; r < content.grid.size(); ++r) {
        for (std::size_t c = 0; c < content.grid[r].size(); ++c) {
            const QTableWidgetItem* item = grid->item(static_cast<int>(r), static_cast<int>(c));
            content.grid[r][c] = item ? item->text().toStdString() : std::string();
        }
    }
    return content;
}

} // namespace r526::gui
