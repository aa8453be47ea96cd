#pragma once

#include "core/app/AppState.h"

namespace r526::gui {

class MainWindow;

// Adds Program > Compare... (MnuProgramCompare) after Write to Radio: it opens the comparison
// window, whose radio side is read through the program's own read (the clone dialog), leaving the
// open data as it is.
void installComparison(MainWindow& window, r526::AppState& state);

} // namespace r526::gui
