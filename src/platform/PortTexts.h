#pragma once

#include <QString>

namespace r526::platform {

// The serial port's own messages (why a port cannot be opened, a device that went away), in the
// program's two languages. %1 is the device, %2 the settings text or the system's reason.
enum class PortText {
    NoPortChosen,
    SettingsNotValid,
    SettingsRefused,
    NoSuchDevice,
    PermissionDeniedDialout,
    PermissionDenied,
    InUse,
    AlreadyOpen,
    OtherReason,
    NoLongerAvailable,
};

QString portText(PortText text, bool chinese);

} // namespace r526::platform
