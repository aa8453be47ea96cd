/*
 * Maps port texts to serial devices. A "COMn" text resolves through its number to a device stored
 * in the settings store under that number's key, or to a platform default when no value is stored
 * or it is blank. setDevice stores only values that differ from the default, so the store holds
 * overrides alone. identity folds a resolved path to its canonical file path, so that two names of
 * one device compare equal.
 */
#include "platform/PortNames.h"

#include "platform/SettingsStore.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace r526::platform {

namespace {

QString deviceKey(int number) {
    return QStringLiteral("PortDevice%1").arg(number);
}

} // namespace

QString PortNames::defaultDevice(int number) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(number);
#else
    // Numbers start at 1 and device names at 0: number 1 gives /dev/ttyUSB0.
    return QStringLiteral("/dev/ttyUSB%1").arg(number - 1);
#endif
}

QString PortNames::device(int number) {
    const QString stored = SettingsStore::open()->value(deviceKey(number)).toString().trimmed();
    return stored.isEmpty() ? defaultDevice(number) : stored;
}

void PortNames::setDevice(int number, const QString& device) {
    const auto store = SettingsStore::open();
    const QString wanted = device.trimmed();
    // Removing the key instead of storing the default leaves defaultDevice in charge of that
    // number.
    if (wanted.isEmpty() || wanted == defaultDevice(number))
        store->remove(deviceKey(number));
    else
        store->setValue(deviceKey(number), wanted);
    // Each device() call opens its own store, so the value is written out here at once.
    store->sync();
}

QString PortNames::resolve(const QString& port) {
    // The pattern admits no leading zero, so "COM0" and "COM01" fall through as device paths,
    // while "com3" resolves to number 3.
    static const QRegularExpression numbered(QStringLiteral("^COM([1-9][0-9]*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = numbered.match(port.trimmed());
    if (match.hasMatch())
        return device(match.captured(1).toInt());
    // Any text that does not match is returned as it came in, without trimming.
    return port;
}

QString PortNames::identity(const QString& port) {
    const QString device = resolve(port);
    // canonicalFilePath is empty for a file that does not exist, so a missing device keeps its
    // resolved name.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    return canonical.isEmpty() ? device : canonical;
}

} // namespace r526::platform
