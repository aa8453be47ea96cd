#pragma once

#include <QStringList>

namespace r526::platform {

// The devices added in the several-radios window, kept with the program's settings (the group
// "FleetDevices", values Device1, Device2, ... in the order they were added), so that the window
// lists them again the next time it opens.
class FleetDeviceStore {
  public:
    static QStringList load();
    // Replaces the stored list. A store that cannot be written only costs typing the devices again.
    static void save(const QStringList& devices);
};

} // namespace r526::platform
