#pragma once

#include "core/text/Language.h"

#include "core/app/AppState.h"
#include "core/image/DataImage.h"
#include "core/model/ChannelGrid.h"

#include <QString>

namespace r526::report {

// What one report page shows, taken at one moment: the image (for the option values), the
// channel grid's texts as displayed, the language, and the data file it came from.
struct ReportContent {
    r526::DataImage image;
    r526::ChannelCells grid;
    Language language = Language::English;
    QString fileName; // full path of the data file, or "Untitled"

    // The report of the running program: the grid texts as the channel editor shows them.
    static ReportContent fromShown(const r526::AppState& state, const r526::ChannelCells& shownGrid);
    // The report of a state whose grid is not on screen (the command line, or no editor): the
    // grid texts are worked out from the image as the editor would show them after a refresh;
    // the state itself is not changed.
    static ReportContent fromState(const r526::AppState& state);
};

} // namespace r526::report
