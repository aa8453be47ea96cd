#pragma once

#include "core/app/AppState.h"

class QMainWindow;

namespace r526::gui {

// Adds Program > Program Several Radios... (objectName MnuProgramFleet) and, beside it, Program >
// Read Several Radios... (MnuProgramReadSeveral) to the window's Program menu: they open the windows
// that write the open image into several radios at once and read several radios into data files.
// The items follow the program's language whenever the menus are captioned again or the menu opens.
void installFleetMenu(QMainWindow& window, r526::AppState& state);

} // namespace r526::gui
