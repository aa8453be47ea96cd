#pragma once

#include "core/text/Language.h"

#include <QString>

namespace r526::platform {

// The serial port's own messages (why a port cannot be opened, a device that went away), in the
// program's two languages, in plain words (the system's own texts go to the diagnostics log only).
// %1 is the device, %2 the settings text, the device's group or its owner; DevicesPresent and
// NoDevicesPresent follow an open failure.
enum class PortText {
    NoPortChosen,
    SettingsNotValid,
    SettingsRefused,
    NoSuchDevice,
    PermissionDeniedJoinGroup,
    PermissionDeniedOwnerOnly,
    PermissionDenied,
    InUse,
    AlreadyOpen,
    OtherReason,
    NoLongerAvailable,
    DevicesPresent,
    NoDevicesPresent,
};

QString portText(PortText text, Language language);

} // namespace r526::platform
