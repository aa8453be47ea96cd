#include "cli/BackupOptions.h"

#include "core/app/SafeWriteSettings.h"
#include "platform/BackupFolder.h"
#include "platform/QtSettingsBackend.h"

using namespace r526::platform;

namespace r526::cli {

std::string backupDirectory(const CliArgs& args) {
    if (const auto dir = args.value(BackupDirOptionSpec.name)) {
        if (dir->empty())
            throw UsageError("--backup-dir needs a folder");
        return *dir;
    }
    return BackupFolder::defaultPath().toStdString();
}

BackupLimits configuredBackupLimits() {
    const QtSettingsBackend settings;
    return loadSafeWriteSettings(settings).limits;
}

} // namespace r526::cli
