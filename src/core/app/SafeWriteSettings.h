#pragma once

// The settings of safe writes, kept in the program's settings store beside its other values:
// whether a write first backs the radio up and afterwards verifies it, and how long backups are
// kept. A missing or unusable value takes its default.

#include "core/app/Settings.h"
#include "core/files/BackupStore.h"

namespace r526 {

struct SafeWriteSettings {
    bool backupBeforeWrite = true;
    bool verifyAfterWrite = true;
    BackupLimits limits;
};

SafeWriteSettings loadSafeWriteSettings(const SettingsBackend& backend);
void storeSafeWriteSettings(SettingsBackend& backend, const SafeWriteSettings& settings);

} // namespace r526
