#pragma once

#include "core/text/Language.h"

#include <QChar>
#include <QString>

namespace r526::gui {

// A caption with its access key marked, for controls whose caption is a text of the program's own
// table without one: in English the key's first letter in the caption gets the '&' (or "(&K)"
// follows when the caption has no such letter); in Chinese "(&K)" follows the caption, as Chinese
// programs mark theirs. The caption itself stays as it is.
QString withAccessKey(const QString& caption, QChar key, Language language);

} // namespace r526::gui
