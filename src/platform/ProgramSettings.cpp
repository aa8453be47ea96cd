/*
 * Opens the per-user settings store: a registry key on Windows, an INI file in the user's scope
 * elsewhere.
 */
#include "platform/ProgramSettings.h"

namespace r526::platform {

std::unique_ptr<QSettings> ProgramSettings::open() {
#ifdef Q_OS_WIN
    auto store = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\SoftWare\\R-526\\BackUp"),
                                             QSettings::NativeFormat);
#else
    auto store = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("R-526"), QStringLiteral("BackUp"));
#endif
    // With fallbacks off, reads see only this user's own store and never the system-wide values.
    store->setFallbacksEnabled(false);
    return store;
}

} // namespace r526::platform
