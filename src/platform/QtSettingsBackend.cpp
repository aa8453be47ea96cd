#include "platform/QtSettingsBackend.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace r526::platform {

namespace {
#ifdef Q_OS_WIN
const char* const ParentKey = "HKEY_CURRENT_USER\\SoftWare\\R-526";
#endif

std::string statusText(QSettings::Status status) {
    return status == QSettings::AccessError ? "The settings store could not be written (access denied)."
                                            : "The settings store has an invalid format.";
}
} // namespace

QtSettingsBackend::QtSettingsBackend() : settings_(SettingsStore::open()) {
    setAsideUnparsableFile();
}

void QtSettingsBackend::setAsideUnparsableFile() {
    // A store that cannot be parsed refuses every later write; the file is kept for the user to
    // look at, and the program goes on with a fresh one. The file is parsed only when a value is
    // first asked for, and only then does the store know that it could not be parsed.
    settings_->allKeys();
    if (settings_->status() != QSettings::FormatError)
        return;
    const QString file = settings_->fileName();
    const QString kept = file + QStringLiteral(".bad");
    settings_.reset();
    QFile::remove(kept);
    // A file that cannot even be moved stays; the failure to store into it is then reported at exit.
    if (QFile::rename(file, kept))
        setAsideFile_ = kept.toStdString();
    settings_ = SettingsStore::open();
}

std::optional<std::string> QtSettingsBackend::setAsideFile() const {
    return setAsideFile_;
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
    writeAll({{name, value}});
}

void QtSettingsBackend::writeAll(const std::vector<std::pair<std::string, std::uint32_t>>& values) {
    for (const auto& [name, value] : values)
        settings_->setValue(QString::fromStdString(name), static_cast<quint32>(value));
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw std::runtime_error(statusText(settings_->status()));
}

QString QtSettingsBackend::location() const {
    return settings_->fileName();
}

} // namespace r526::platform
