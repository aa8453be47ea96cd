#pragma once

#include "core/app/AppState.h"
#include "core/image/ChannelGrid.h"
#include "core/image/DataImage.h"

#include <QString>

class QWidget;

namespace r526::gui {

// What one report page shows, taken at one moment: the image (for the option values), the
// channel grid's texts as displayed, the language, and the data file it came from.
struct ReportContent {
    r526::DataImage image;
    r526::ChannelCells grid;
    bool chinese = false;
    QString fileName; // full path of the data file, or "Untitled"

    // The report of the running program: the grid texts are read from the channel editor's grid
    // ("grid_") inside `mainWindow`. Without that grid they are worked out from the image,
    // as the editor would show them after a refresh; the state itself is not changed.
    static ReportContent fromProgram(const r526::AppState& state, const QWidget* mainWindow);
    // The report of a state whose grid is not on screen (the command line).
    static ReportContent fromState(const r526::AppState& state);
};

} // namespace r526::gui
