#pragma once

#include "core/text/Language.h"

// Texts of the backup, verified-write and comparison features, which the program's string table
// does not hold. Each exists in both interface languages.

#include <string>
#include <string_view>
#include <vector>

namespace r526 {

enum class SafeWriteTextId {
    BandLabel,          // "Band", the label of a band change in a comparison
    PhaseBackupRead,    // the phase that reads the radio's memory before writing
    PhaseWrite,         // the write session
    PhaseRestartWait,   // the pause while the radio restarts between sessions
    PhaseVerifyRead,    // the read that confirms what was written
    WrittenAndVerified, // the job's success
    WrittenNotVerified, // success with verification switched off
    AlreadyEqual,       // the radio already holds the image: nothing written
    RadioUntouched,     // the radio's state after a cancel or failure
    RadioPartlyWritten,
    RadioWrittenNotVerified,
    BackupSavedTo,       // followed by the path
    BackupNotSaved,      // followed by the path and the reason
    BackupNotSavedStops, // the write stops because the backup could not be saved
    BackupKept,          // followed by the path: where to restore from
};

std::string_view safeWriteText(SafeWriteTextId id, Language language);

// "The radio holds different data at N places: 0x012, 0x1A4, ..." (the first 16 addresses).
std::string verifyMismatchMessage(const std::vector<int>& addresses, Language language);

} // namespace r526
