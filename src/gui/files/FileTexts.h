#pragma once

#include "core/text/Language.h"

#include <QString>

namespace r526::gui {

// The messages about data files given by name (on the command line or in the recent files), in
// the program's two languages. %1 is the file.
enum class FileText {
    NoSuchFile,
    RecentFileMissing,
};

QString fileText(FileText text, Language language);

} // namespace r526::gui
