#pragma once

#include "core/app/StringTable.h"

#include <QIcon>
#include <QString>

namespace r526::gui {

// Text n (1001-1288) of the string table in the chosen language, as a QString.
inline QString uiText(int n, bool chinese) {
    const std::string_view text = r526::textOf(n, chinese);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The program icon that every window carries.
inline QIcon programIcon() {
    return QIcon(QStringLiteral(":/r526.png"));
}

} // namespace r526::gui
