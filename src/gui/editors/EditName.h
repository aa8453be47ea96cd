#pragma once

#include <QString>

namespace r526::gui {

// The name of one step of the undo history ("Paste Channels"), in both interface languages, so
// that Edit > Undo names it in whichever language is chosen when the menu is shown.
struct EditName {
    QString english;
    QString chinese;

    const QString& text(bool inChinese) const { return inChinese ? chinese : english; }
};

} // namespace r526::gui
