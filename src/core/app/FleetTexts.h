#pragma once

// Texts of writing one image into several radios at once, which the program's string table does
// not hold. Each exists in both interface languages.

#include "core/app/FleetTally.h"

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
    ReadMenuItem,   // the Program menu item that opens the window reading several radios
    ReadWindowTitle,
    ReadRunning,      // a row whose read runs
    ReadStillRunning, // closing while radios are read
    FolderLabel,      // "Folder:", before the folder the data files go to
    ChooseFolder,     // the button that chooses that folder
    FolderTitle,      // the title of the folder dialog
    FolderPrompt,     // the placeholder of the folder field
    ReadInto,         // "Read into %1": the data file a radio was read into
    ReadNotSaved,     // "%1" the file and the reason, "%2" where the data is kept
    NotKept,          // the data of a read could not be kept anywhere
    KeptInBackup,     // "%1" the backup that keeps the data of a read
    SameFileName,     // "%1" the other port, "%2" the file both would be saved as
    AlreadyListed,    // a device added a second time; %1 is the row that lists it
    EndedWritten,     // the word on a finished row's bar: the radio was written
    EndedAlreadyHeld, // ... the radio already held the data
    EndedCancelled,   // ... stopped by the user
    EndedFailed,      // ... not written as asked
    EndedRead,        // ... the radio was read
};

std::string_view fleetText(FleetTextId id, bool chinese);

// "3 read, 1 failed" in the interface language.
std::string fleetReadSummary(int read, int failed, int running, bool chinese);
// "3 written and verified, 1 already held this data, 1 cancelled, 1 failed" in the interface
// language: written and verified, and failed, always; the other counts when there are any.
std::string fleetSummary(const FleetTally& tally, bool chinese);

} // namespace r526
