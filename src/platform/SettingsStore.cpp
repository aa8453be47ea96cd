/*
 * Opens the per-user settings store: a fixed registry key in native format on Windows, and a
 * user-scope INI file elsewhere.
 */
#include "platform/SettingsStore.h"

namespace r526::platform {

std::unique_ptr<QSettings> SettingsStore::open() {
#ifdef Q_OS_WIN
    auto settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\SoftWare\\R-526\\BackUp"),
                                                QSettings::NativeFormat);
#else
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QStringLiteral("R-526"), QStringLiteral("BackUp"));
#endif
    // With fallbacks off, lookups read only this store and never system-wide or organisation-level
    // values.
    settings->setFallbacksEnabled(false);
    return settings;
}

} // namespace r526::platform
