#pragma once

#include "core/text/Language.h"

namespace r526::gui {

// Qt's own texts (the file dialogs' "Look in" and "File name", the standard buttons' "Open" and
// "Cancel") in the interface language: Qt's Chinese catalogue, from the folder where Qt keeps its
// translations, is installed while the interface is Chinese and taken out again for English.
// Windows open at the time follow at once (Qt tells every widget of the change). Without the
// catalogue (Qt's translations not installed) Qt's texts stay English.
class QtTranslations {
  public:
    // Returns whether Qt's texts are now in the chosen language.
    static bool follow(Language language);
};

} // namespace r526::gui
