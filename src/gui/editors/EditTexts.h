#pragma once

#include "core/text/TextId.h"
#include "gui/editors/EditName.h"

#include <QString>

namespace r526::gui {

// The texts of the undo history: the Edit menu's Undo and Redo items and the names of the steps.
enum class EditText {
    UndoMenu,      // nothing to undo
    RedoMenu,      // nothing to redo
    UndoNamedMenu, // %1 the step's name
    RedoNamedMenu, // %1 the step's name
    BandChange,
    MemoryMapEdit,
    ImportChannels,
    PasteChannels,
    ClearChannels,
    ReadFromRadio,
};

QString editText(EditText text, bool chinese);

// A step named by one of the texts above.
EditName editName(EditText text);
// A cell of the channel grid, in the words of `r526-cli diff`: "CH 3 RX Freq".
EditName cellEditName(int channel, int column);
// A setting, by its label: "Squelch Level", "TOT", "OSC Select".
EditName settingEditName(TextId label);

} // namespace r526::gui
