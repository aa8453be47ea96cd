#pragma once

#include <QList>
#include <QString>

namespace r526::platform {

// A serial device as the port lists show it: the name to open, what the system says about it and
// which port numbers (COM1-COM4) stand for it.
struct SerialDevice {
    QString device;         // the stable /dev/serial/by-id/... name when there is one
    QString systemLocation; // the device node itself, e.g. /dev/ttyUSB0
    QString description;
    QString manufacturer;
    QString serialNumber;
    int vendorId = -1; // USB vendor and product id; -1 when not a USB device
    int productId = -1;
    bool present = true;    // false for a number's device that is not there now
    QList<int> portNumbers; // the numbers mapped to this device, ascending
};

} // namespace r526::platform
