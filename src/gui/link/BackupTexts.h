#pragma once

#include "core/text/Language.h"

#include "core/link/SafeWriteTexts.h"

#include <QString>

namespace r526::gui {

// Texts of the radio backups window, the safe-write settings and the clone dialog's phases, which
// the program's string table does not hold. Each exists in both interface languages.
enum class BackupText {
    BackupsMenu,       // Program menu item and window title: "Radio Backups"
    BackupBeforeWrite, // Setup menu check item
    VerifyAfterWrite,  // Setup menu check item
    FolderLabel,       // "Backup folder:", followed by the path
    DateHeader,        // list column headings
    BandHeader,
    ChannelsHeader,
    SizeHeader,
    SizeBytes,          // "%1 bytes"
    ChannelsUnreadable, // a backup that cannot be read as a data file
    OpenButton,         // buttons of the window
    WriteButton,
    DeleteButton,
    CloseButton,
    NoBackups,            // shown in the list when the folder holds none
    DeleteQuestion,       // "%1" is the file name
    DeleteFailed,         // "%1" is the file, "%2" the reason
    BackupFileUnreadable, // "%1" is the file, "%2" the reason
    PhaseOf,              // "Step %1 of %2: %3", the running session of a safe write
    ReadBackupNotSaved,   // a read succeeded but its backup could not go where it should
};

QString backupText(BackupText id, Language language);

// A safe-write text of the core, as a QString.
QString safeWriteCaption(r526::SafeWriteTextId id, Language language);

} // namespace r526::gui
