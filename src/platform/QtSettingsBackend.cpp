#include "platform/QtSettingsBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace r526::platform {

namespace {
#ifdef Q_OS_WIN
const char* const ParentKey = "HKEY_CURRENT_USER\\SoftWare\\R-526";
const char* const SettingsKey = "HKEY_CURRENT_USER\\SoftWare\\R-526\\BackUp";
#endif

std::string statusText(QSettings::Status status) {
    return status == QSettings::AccessError ? "The settings store could not be written (access denied)."
                                            : "The settings store has an invalid format.";
}
} // namespace

QtSettingsBackend::QtSettingsBackend()
#ifdef Q_OS_WIN
    : settings_(std::make_unique<QSettings>(QString::fromLatin1(SettingsKey), QSettings::NativeFormat))
#else
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "R-526", "BackUp"))
#endif
{
    // Only the user's own key counts: no values from organisation-wide or system-wide files.
    settings_->setFallbacksEnabled(false);
}

bool QtSettingsBackend::exists() const {
#ifdef Q_OS_WIN
    return QSettings(QString::fromLatin1(ParentKey), QSettings::NativeFormat)
        .childGroups()
        .contains("BackUp", Qt::CaseInsensitive);
#else
    // The file also keeps the serial devices of the port numbers; the key counts as existing only
    // once it holds one of the program's own values, so a file that names devices alone still
    // gets the first-run defaults.
    if (!QFileInfo::exists(settings_->fileName()))
        return false;
    for (const char* name : {"FreqR1", "FreqR2", "FreqR3", "ComPort", "Language"})
        if (settings_->contains(QString::fromLatin1(name)))
            return true;
    return false;
#endif
}

void QtSettingsBackend::create() {
#ifdef Q_OS_WIN
    // A registry key comes into being with its first value; the defaults follow at once.
    settings_->sync();
#else
    const QFileInfo file(settings_->fileName());
    if (!QDir().mkpath(file.absolutePath()))
        throw std::runtime_error("Cannot create the settings folder " + file.absolutePath().toStdString());
    QFile ini(file.absoluteFilePath());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error(ini.errorString().toStdString());
#endif
}

std::optional<std::int64_t> QtSettingsBackend::read(const std::string& name) const {
    const QString key = QString::fromStdString(name);
    if (!settings_->contains(key))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = settings_->value(key).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void QtSettingsBackend::write(const std::string& name, std::uint32_t value) {
    settings_->setValue(QString::fromStdString(name), static_cast<quint32>(value));
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw std::runtime_error(statusText(settings_->status()));
}

QString QtSettingsBackend::location() const {
    return settings_->fileName();
}

} // namespace r526::platform
