#pragma once

#include <QString>

namespace r526::platform {

// The devices behind the serial port numbers. On Windows number n is COMn; elsewhere it is the
// device stored for it in the settings (values "PortDevice1".."PortDevice4" next to the program's
// other settings), or by default /dev/ttyUSB<n-1>, the usual name of a USB programming cable.
class PortNames {
  public:
    static QString defaultDevice(int number);
    static QString device(int number);
    // Stores the device for a number; an empty text or the default removes the stored value.
    static void setDevice(int number, const QString& device);
    // "COM1".."COM4" (any letter case) name the numbered ports; any other text is a device path.
    static QString resolve(const QString& port);
    // The device a port stands for, as one name: two names of one device (a port number and its
    // device path, a link and its target) give the same identity.
    static QString identity(const QString& port);
};

} // namespace r526::platform
