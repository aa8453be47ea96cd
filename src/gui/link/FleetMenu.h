#pragma once

#include "core/app/AppState.h"

class QMainWindow;

namespace r526::gui {

// Adds Program > Program Several Radios... (objectName MnuProgramFleet) to the window's Program
// menu: it opens the window that writes the open image into several radios at once. The item
// follows the program's language whenever the menus are captioned again or the menu opens.
void installFleetMenu(QMainWindow& window, r526::AppState& state);

} // namespace r526::gui
