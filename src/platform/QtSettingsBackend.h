#pragma once

#include "core/app/Settings.h"

#include <QSettings>

#include <memory>

namespace r526::platform {

// The per-user settings store behind QSettings. On Windows it is the registry key
// HKEY_CURRENT_USER\SoftWare\R-526\BackUp with 32-bit (REG_DWORD) values; elsewhere the file
// R-526/BackUp.ini in the user's configuration folder (which honours XDG_CONFIG_HOME).
// Every write is flushed at once, so a failure is reported for the value that could not be stored.
// A settings file that cannot be parsed is moved aside to BackUp.ini.bad (replacing an older one)
// and the program starts afresh, as on its first run.
class QtSettingsBackend : public r526::SettingsBackend {
  public:
    QtSettingsBackend();

    bool exists() const override;
    void create() override;
    std::optional<std::int64_t> read(const std::string& name) const override;
    void write(const std::string& name, std::uint32_t value) override;

    std::optional<std::string> setAsideFile() const override;

    // Where the values live: the registry path or the settings file.
    QString location() const;

  private:
    std::unique_ptr<QSettings> openStore() const;
    void setAsideUnparsableFile();

    std::unique_ptr<QSettings> settings_;
    std::optional<std::string> setAsideFile_;
};

} // namespace r526::platform
