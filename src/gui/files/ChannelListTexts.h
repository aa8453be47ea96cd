#pragma once

#include "core/text/Language.h"

#include <QString>

namespace r526::gui {

// The texts of channel lists (CSV import and export, copying channels between files) in the
// program's two languages.
enum class ChannelListText {
    ImportMenu,
    ExportMenu,
    CopyMenu,
    PasteMenu,
    FileFilter,
    ImportUnreadable,     // %1 the file, %2 the system's reason
    ImportRefused,        // %1 the file; the problems follow, one a line
    ExportFailed,         // %1 the file, %2 the system's reason
    PasteRefused,         // the problems follow, one a line
    PastePastLastChannel, // %1 the first channel, %2 the last channel the rows would need
    PasteReplaceAsk,      // %1 the channels replaced, %2 the programmed ones among them
    PasteDone,            // %1 the channels pasted; the notes follow
    ClearAsk,             // %1 the channels
    NotesHeading,
    ChooserTitle,
    ChooserIntro, // %1 the file
    ChooserRowHeader,
    ChooserNameHeader,
    ChooserRemarkHeader,
    ChooserCount, // %1 the number of rows checked
    ChooserPlaceByList,
    ChooserPlaceFrom,
    ChooserPlaceFromRest,
    ChooserImportButton,
};

QString channelListText(ChannelListText text, Language language);

} // namespace r526::gui
