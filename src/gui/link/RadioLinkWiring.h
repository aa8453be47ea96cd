#pragma once

#include "core/app/AppState.h"

namespace r526::gui {

class MainWindow;

// Hooks the radio-link windows into the main window: the communication port window as child
// window 2 (its port choice updates status bar panel 3 at once), and the clone dialog as the
// Program > Read / Write command (a completed read refreshes the views and the title; a write is a
// safe write as the settings store says), and the safe-write menu items (Program > Radio Backups,
// Setup > Backup Before Write / Verify After Write).
void installRadioLink(MainWindow& window, r526::AppState& state);

} // namespace r526::gui
