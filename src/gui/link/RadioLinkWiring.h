#pragma once

#include "app/AppState.h"

class MDIForm1;

// Hooks the radio-link windows into the main window: the communication port window as child
// window 2 (its port choice updates status bar panel 3 at once), and the clone dialog as the
// Program > Read / Write command (a completed read refreshes the views and the title).
void InstallRadioLink(MDIForm1& window, r526::AppState& state);
