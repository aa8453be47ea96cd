#include "cli/BackupOptions.h"

#include "core/app/SafeWriteSettings.h"
#include "platform/BackupFolder.h"
#include "platform/QtSettingsBackend.h"

using namespace r526::platform;

namespace r526::cli {

std::string BackupDirectory(const CliArgs& args) {
    if (const auto dir = args.value(BackupDirOptionSpec.name)) {
        if (dir->empty())
            throw UsageError("--backup-dir needs a folder");
        return *dir;
    }
    return BackupFolder::defaultPath().toStdString();
}

BackupLimits ConfiguredBackupLimits() {
    const QtSettingsBackend settings;
    return LoadSafeWriteSettings(settings).limits;
}

} // namespace r526::cli
