#pragma once

#include "core/text/StringTable.h"

#include <QIcon>
#include <QString>

#include <string_view>

namespace r526::gui {

// UTF-8 text of the core as a QString.
inline QString uiString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the string table in the chosen language, as a QString.
inline QString uiText(TextId id, Language language) {
    return uiString(textOf(id, language));
}

// The program icon that every window carries.
inline QIcon programIcon() {
    return QIcon(QStringLiteral(":/r526.png"));
}

} // namespace r526::gui
