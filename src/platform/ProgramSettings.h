#pragma once

#include <QSettings>

#include <memory>

namespace r526::platform {

// The program's own settings store (R-526/BackUp.ini in the user's configuration folder; the
// BackUp key under the user's registry on Windows), opened without the fallbacks to system-wide
// settings, for the parts of the program that keep lists of their own in it.
class ProgramSettings {
  public:
    static std::unique_ptr<QSettings> open();
};

} // namespace r526::platform
