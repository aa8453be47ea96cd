#pragma once

#include <QString>

namespace r526::platform {

// The folder radio backups go to: R-526/backups in the user's data folder (the XDG data home on
// Linux, so XDG_DATA_HOME moves it; the local application data folder on Windows).
class BackupFolder {
  public:
    static QString defaultPath();
};

} // namespace r526::platform
