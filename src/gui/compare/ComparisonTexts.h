#pragma once

#include <QString>

namespace r526::gui {

// The texts of the comparison window, in the program's two languages.
enum class ComparisonText {
    MenuItem, // Program > Compare...
    Title,
    CompareWith, // the label before the three buttons
    FileButton,
    BackupButton,
    RadioButton,
    OpenSide,       // %1 the open file's name
    FileSide,       // %1 the file's name
    BackupSide,     // %1 the backup's name
    RadioSide,      // %1 the port number
    NothingChosen,  // the other side before anything was chosen
    Differences,    // %1 the other side's title
    Same,           // no difference
    FileUnreadable, // %1 the file, %2 the system's reason
};

QString comparisonText(ComparisonText text, bool chinese);

} // namespace r526::gui
