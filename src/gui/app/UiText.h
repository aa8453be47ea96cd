#pragma once

#include "app/StringTable.h"

#include <QString>

// Text n (1001-1288) of the string table in the chosen language, as a QString.
inline QString UiText(int n, bool chinese) {
    const std::string_view text = r526::Text(n, chinese);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
