#pragma once

#include "core/app/AppState.h"
#include "report/ReportContent.h"

class QWidget;

namespace r526::gui {

// The report of the running program: the channel grid's texts as the channel editor inside
// `mainWindow` shows them. Without an editor they are worked out from the image.
report::ReportContent shownReport(const r526::AppState& state, const QWidget* mainWindow);

} // namespace r526::gui
