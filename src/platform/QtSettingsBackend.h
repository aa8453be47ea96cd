#pragma once

#include "core/app/Settings.h"

#include <QSettings>

#include <memory>

namespace r526::platform {

// The per-user settings store (SettingsStore) behind QSettings, with 32-bit (REG_DWORD) values in the
// Windows registry. Every write is flushed at once, so a failure is reported for the values that
// could not be stored.
// A settings file that cannot be parsed is moved aside to BackUp.ini.bad (replacing an older one)
// and the program starts afresh, as on its first run.
class QtSettingsBackend : public r526::SettingsBackend {
  public:
    QtSettingsBackend();

    bool exists() const override;
    void create() override;
    std::optional<std::int64_t> read(const std::string& name) const override;
    void write(const std::string& name, std::uint32_t value) override;
    void writeAll(const std::vector<std::pair<std::string, std::uint32_t>>& values) override;

    std::optional<std::string> setAsideFile() const override;

    // Where the values live: the registry path or the settings file.
    QString location() const;

  private:
    void setAsideUnparsableFile();

    std::unique_ptr<QSettings> settings_;
    std::optional<std::string> setAsideFile_;
};

} // namespace r526::platform
