#include "cli/BackupOptions.h"

#include "core/app/AppState.h"
#include "core/app/SafeWriteSettings.h"
#include "core/app/Settings.h"
#include "platform/BackupFolder.h"
#include "platform/QtSettingsBackend.h"

#include <exception>
#include <ostream>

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

BackupLimits configuredBackupLimits(std::ostream& notices) {
    QtSettingsBackend settings;
    if (const auto kept = settings.setAsideFile()) {
        // A settings file that could not be read was moved aside: a fresh one gets the program's
        // values, as the program's own start would give it.
        AppState state;
        try {
            loadSettings(settings, state);
        } catch (const std::exception& error) {
            notices << "r526-cli: " << error.what() << '\n';
        }
        notices << "r526-cli: " << settingsResetText(*kept, Language::English) << '\n';
    }
    return loadSafeWriteSettings(settings).limits;
}

} // namespace r526::cli
