#pragma once

// The backup folder and limits of the commands that talk to a radio.

#include "cli/CliArgs.h"
#include "core/files/BackupStore.h"

#include <iosfwd>
#include <string>

namespace r526::cli {

inline const CliOptionSpec BackupDirOptionSpec{"--backup-dir", true};

// --backup-dir when given, otherwise R-526/backups in the user's data folder.
std::string backupDirectory(const CliArgs& args);
// The age and count limits kept in the program's settings (their defaults when not set). A
// settings file that cannot be read is moved aside and a fresh one written, as the program does;
// the notice of it goes to `notices`.
BackupLimits configuredBackupLimits(std::ostream& notices);

} // namespace r526::cli
