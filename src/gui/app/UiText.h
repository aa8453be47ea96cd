#pragma once

#include "platform/UiText.h"

#include <QIcon>

namespace r526::gui {

// Texts of the string table and the catalogue as QStrings (src/platform/UiText.h).
using platform::uiString;
using platform::uiText;

// The program icon that every window carries.
inline QIcon programIcon() {
    return QIcon(QStringLiteral(":/r526.png"));
}

} // namespace r526::gui
