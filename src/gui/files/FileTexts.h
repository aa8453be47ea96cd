#pragma once

#include <QString>

namespace r526::gui {

// The messages about data files given by name (on the command line or in the recent files), in
// the program's two languages. %1 is the file.
enum class FileText {
    NoSuchFile,
    RecentFileMissing,
    BackupOpen, // added to the title while the open file is a radio backup
};

QString fileText(FileText text, bool chinese);

} // namespace r526::gui
