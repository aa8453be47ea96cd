#pragma once

#include "core/text/Language.h"

#include "platform/SerialDevice.h"

#include <QList>
#include <QString>

namespace r526::platform {

// The serial devices a user can choose from: those the system reports (Qt's serial port
// information), each under its stable /dev/serial/by-id/... name when it has one, so a re-plugged
// cable keeps its port number; and the devices of the four port numbers, which are always offered,
// present or not (a pseudo-terminal, for one, is not reported by the system).
class SerialDeviceList {
  public:
    static constexpr const char* ByIdFolder = "/dev/serial/by-id";

    // The list now.
    static QList<SerialDevice> current();
    // The serial devices the system reports now.
    static QList<SerialDevice> detected();
    // The list from the reported devices: stable names from `byIdFolder`, then the numbers'
    // devices (PortNames) matched to them or added after them.
    static QList<SerialDevice> build(QList<SerialDevice> detected, const QString& byIdFolder);
    // The link in `byIdFolder` that leads to `systemLocation`, or an empty text.
    static QString stableName(const QString& systemLocation, const QString& byIdFolder);
    // One sentence naming the devices present, in the interface language, for failure messages.
    static QString presentText(const QList<SerialDevice>& devices, Language language);
    // "USB 0403:6001" and the like: description, manufacturer, serial number and USB id.
    static QString details(const SerialDevice& device);
};

} // namespace r526::platform
