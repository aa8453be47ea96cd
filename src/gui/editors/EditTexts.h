#pragma once

#include "core/text/Language.h"
#include "core/text/Text.h"
#include "core/text/TextId.h"
#include "gui/editors/EditName.h"

namespace r526::gui {

// A step of the undo history named by a text of the catalogue (Text::EditBandChange, ...).
EditName editName(Text text);
// A cell of the channel grid, in the words of `r526-cli diff`: "CH 3 RX Freq".
EditName cellEditName(int channel, int column);
// A setting, by its label: "Squelch Level", "TOT", "OSC Select".
EditName settingEditName(TextId label);

} // namespace r526::gui
