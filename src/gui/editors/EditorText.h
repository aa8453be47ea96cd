#pragma once

#include "app/StringTable.h"

#include <QIcon>
#include <QString>

// Text n of the string table in the current language, as the editors' windows show it.
inline QString EditorText(int n, bool chinese) {
    const std::string_view text = r526::Text(n, chinese);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The program icon that every editor window carries.
inline QIcon EditorIcon() {
    return QIcon(QStringLiteral(":/r526.png"));
}
