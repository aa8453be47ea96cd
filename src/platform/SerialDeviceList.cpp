/*
 * Builds the serial device list shown to the user. detected copies Qt's port information, and
 * build then names each entry by the by-id link that stableName finds for it, falling back to the
 * node path. Next it attaches port numbers 1 to 4 to the entries whose name or node matches
 * PortNames::device, appending an entry for any number that has no match. presentText and details
 * turn the result into message and display text.
 */
#include "platform/SerialDeviceList.h"

#include "platform/PortNames.h"
#include "platform/UiText.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>
#include <algorithm>

namespace r526::platform {

namespace {

// Two names for the same device node: the same path once links are followed.
bool sameDevice(const QString& a, const QString& b) {
    // The plain comparison comes first, so names with no file behind them, such as COM names, can
    // still match each other.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so two missing paths never match
    // through this step.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

QList<SerialDevice> SerialDeviceList::current() {
    return build(detected(), QString::fromLatin1(ByIdFolder));
}

QList<SerialDevice> SerialDeviceList::detected() {
    QList<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDevice d;
#ifdef Q_OS_WIN
        // On Windows the port name is kept rather than the system location.
        d.systemLocation = info.portName();
#else
        d.systemLocation = info.systemLocation();
#endif
        d.description = info.description();
        d.manufacturer = info.manufacturer();
        d.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier())
            d.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            d.productId = info.productIdentifier();
        devices.append(d);
    }
    return devices;
}

QString SerialDeviceList::stableName(const QString& systemLocation, const QString& byIdFolder) {
    const QDir folder(byIdFolder);
    // An empty result means there is no stable name, and build then uses the system location.
    if (byIdFolder.isEmpty() || !folder.exists())
        return {};
    const QString target = QFileInfo(systemLocation).canonicalFilePath();
    if (target.isEmpty())
        return {};
    // QDir::System is needed so that links whose targets are device nodes rather than regular
    // files are listed; the listing is in name order, so if several links lead to the node, the
    // first by name is returned.
    const QStringList links = folder.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& link : links) {
        const QString path = folder.absoluteFilePath(link);
        if (QFileInfo(path).canonicalFilePath() == target)
            return path;
    }
    return {};
}

QList<SerialDevice> SerialDeviceList::build(QList<SerialDevice> detected, const QString& byIdFolder) {
    for (SerialDevice& d : detected) {
        const QString stable = stableName(d.systemLocation, byIdFolder);
        // A device with no by-id link keeps its node path as its name.
        d.device = stable.isEmpty() ? d.systemLocation : stable;
    }
    // Numbers are visited in ascending order, so each portNumbers list stays ascending, and two
    // numbers mapped to the same device share one entry; a number whose device is not reported
    // gets its own entry, marked present only if its path exists.
    for (int number = 1; number <= 4; ++number) {
        const QString mapped = PortNames::device(number);
        auto found = std::find_if(detected.begin(), detected.end(), [&](const SerialDevice& d) {
            return sameDevice(mapped, d.device) || sameDevice(mapped, d.systemLocation);
        });
        if (found == detected.end()) {
            SerialDevice d;
            d.device = mapped;
            d.systemLocation = QFileInfo(mapped).canonicalFilePath();
            d.present = QFileInfo::exists(mapped);
            detected.append(d);
            // The iterator is re-pointed at the new last element, because the old one pointed at
            // end and the append may have moved the storage.
            found = detected.end() - 1;
        }
        found->portNumbers.append(number);
    }
    return detected;
}

QString SerialDeviceList::presentText(const QList<SerialDevice>& devices, Language language) {
    QStringList names;
    for (const SerialDevice& d : devices) {
        if (d.present)
            names << d.device;
    }
    if (names.isEmpty())
        return uiText(Text::PortNoDevicesPresent, language);
    return uiText(Text::PortDevicesPresent, language).arg(names.join(uiText(Text::ListSeparator, language)));
}

QString SerialDeviceList::details(const SerialDevice& device) {
    QStringList parts;
    for (const QString& text : {device.description, device.manufacturer})
        if (!text.isEmpty())
            parts << text;
    if (!device.serialNumber.isEmpty())
        parts << QStringLiteral("S/N %1").arg(device.serialNumber);
    // Vendor and product ids are shown only when both are known, each as four lowercase hex
    // digits: 255 and 16 give "USB 00ff:0010".
    if (device.vendorId >= 0 && device.productId >= 0)
        parts << QStringLiteral("USB %1:%2")
                     .arg(device.vendorId, 4, 16, QLatin1Char('0'))
                     .arg(device.productId, 4, 16, QLatin1Char('0'));
    return parts.join(QStringLiteral(", "));
}

} // namespace r526::platform
