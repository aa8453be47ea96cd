#pragma once

#include <QSettings>

#include <memory>

namespace r526::platform {

// The one way the program's per-user settings store is opened, by the settings values, the port
// names and the recent files alike. On Windows it is the registry key
// HKEY_CURRENT_USER\SoftWare\R-526\BackUp; elsewhere the file R-526/BackUp.ini in the user's
// configuration folder (which honours XDG_CONFIG_HOME). Only the user's own store counts: no values
// come from organisation-wide or system-wide files.
class SettingsStore {
  public:
    static std::unique_ptr<QSettings> open();
};

} // namespace r526::platform
