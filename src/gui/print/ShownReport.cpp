/*
 * Builds the running program's report from the cells shown by a channel editor inside the main
 * window, or from the state alone when there is none.
 */
#include "gui/print/ShownReport.h"

#include "gui/editors/ChannelEditor.h"

namespace r526::gui {

report::ReportContent shownReport(const r526::AppState& state, const QWidget* mainWindow) {
    // The first ChannelEditor among the window's descendants is used; a null window gives the
    // state-only report.
    const auto* editor = mainWindow ? mainWindow->findChild<const ChannelEditor*>() : nullptr;
    if (editor != nullptr)
        return report::ReportContent::fromShown(state, editor->shownCells());
    return report::ReportContent::fromState(state);
}

} // namespace r526::gui
