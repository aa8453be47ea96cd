#pragma once

#include "core/text/Language.h"

// Texts of writing one image into several radios at once, which the program's string table does
// not hold. Each exists in both interface languages.

#include <string>
#include <string_view>

namespace r526 {

enum class FleetTextId {
    MenuItem,       // the Program menu item that opens the window
    WindowTitle,    // the window's title
    PortColumn,     // the port heading ("COM1", ...)
    DeviceColumn,   // the device heading
    ProgressColumn, // the progress heading
    PhaseColumn,    // the phase heading
    ResultColumn,   // the result heading
    StartAll,       // starts every checked radio
    CancelAll,      // stops every running radio
    StartOne,       // starts the radio of one row
    AddDevice,      // adds a row for a typed device
    DevicePrompt,   // the placeholder of the device field
    Close,          // closes the window
    Ready,          // a row that has not run yet
    Running,        // a row whose transfer runs
    Cancelled,      // a row stopped by Cancel
    PortUsedTwice,  // the failure of a second radio on a port already in the run
    RadioFailure,   // leads the radio's failure (a wrong, incomplete or missing reply) in the engine's words
    NoImage,        // Start without an open image
    StillRunning,   // closing while radios are written
};

std::string_view fleetText(FleetTextId id, Language language);

// "3 written and verified, 1 failed" in the interface language.
std::string fleetSummary(int written, int failed, int running, Language language);

} // namespace r526
