#pragma once

#include "core/app/Settings.h"

#include <QSettings>

#include <memory>

namespace r526::platform {

// The per-user settings store behind QSettings. On Windows it is the registry key
// HKEY_CURRENT_USER\SoftWare\R-526\BackUp with 32-bit (REG_DWORD) values; elsewhere the file
// R-526/BackUp.ini in the user's configuration folder (which honours XDG_CONFIG_HOME).
// Every write is flushed at once, so a failure is reported for the value that could not be stored.
class QtSettingsBackend : public r526::SettingsBackend {
  public:
    QtSettingsBackend();

    bool exists() const override;
    void create() override;
    std::optional<std::int64_t> read(const std::string& name) const override;
    void write(const std::string& name, std::uint32_t value) override;

    // Where the values live: the registry path or the settings file.
    QString location() const;

  private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace r526::platform
