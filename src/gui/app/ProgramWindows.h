#pragma once

#include "app/AppState.h"

class MDIForm1;

// Hooks every window and dialog of the program into the main window's menus and toolbar: the
// editors (optional features, model and band, oscillator, memory map), printing and preview, and
// the radio link (port window and clone dialog).
void InstallProgramWindows(MDIForm1& window, r526::AppState& state);
