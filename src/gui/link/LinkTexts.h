#pragma once

#include "core/text/Language.h"

#include <QString>

namespace r526::gui {

// Texts of the port window's device choice, which the program's string table does not hold.
// Each exists in both interface languages.
enum class LinkText {
    DeviceHeader,  // heading above the device column of the port window
    DeviceToolTip, // how to pick or type the device behind a port number
};

QString linkText(LinkText id, Language language);

} // namespace r526::gui
