#pragma once

#include "core/text/Catalogue.h"
#include "core/text/StringTable.h"

#include <QString>

#include <string_view>

namespace r526::platform {

// UTF-8 text of the core as a QString.
inline QString uiString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of the string table in `language`, as a QString.
inline QString uiText(TextId id, Language language) {
    return uiString(r526::text(id, language));
}

// A text of the catalogue in `language`, as a QString.
inline QString uiText(Text id, Language language) {
    return uiString(r526::text(id, language));
}

} // namespace r526::platform
