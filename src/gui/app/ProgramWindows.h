#pragma once

#include "core/app/AppState.h"

namespace r526::gui {

class MainWindow;

// Hooks every window and dialog of the program into the main window's menus and toolbar: the
// editors (optional features, model and band, oscillator, memory map), printing and preview, and
// the radio link (port window and clone dialog).
void installProgramWindows(MainWindow& window, r526::AppState& state);

} // namespace r526::gui
