#pragma once

#include "core/text/Language.h"

#include <QString>

namespace r526::gui {

// The name of one step of the undo history ("Paste Channels"), in both interface languages, so
// that Edit > Undo names it in whichever language is chosen when the menu is shown.
struct EditName {
    QString english;
    QString chinese;

    const QString& text(Language language) const { return language == Language::Chinese ? chinese : english; }
};

} // namespace r526::gui
