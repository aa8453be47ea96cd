#pragma once

#include "core/text/Language.h"

#include <QString>

namespace r526::platform {

// Why the user may not open a device that exists: the group that owns it, with the command that
// lets the user join that group, or, when the device grants its group nothing, that only its owner
// may use it.
class DeviceAccess {
  public:
    // The message for a device the system refused with "permission denied", from its stat data.
    static QString permissionDenied(const QString& device, Language language);
    // The same from given ownership and mode bits (as stat reports them).
    static QString permissionText(const QString& device, const QString& group, const QString& owner,
                                  unsigned mode, Language language);
};

} // namespace r526::platform
