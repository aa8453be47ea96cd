#pragma once

#include "core/text/Language.h"

// A data file as the program shows it right after opening it: the image read from the file, the
// band taken from the image, the channel grid filled (which normalises the image) and the title.

#include "core/app/AppState.h"
#include "core/model/ChannelGrid.h"
#include "core/print/ReportValues.h"

#include <string>

namespace r526::cli {

struct OpenedDataFile {
    AppState state;
    ChannelCells grid;
    int freeArea = 0;
    std::string title;
    ReportValueTexts options;
};

// Throws FileError when the file cannot be read and IncorrectFileType when it is no data file.
OpenedDataFile openDataFileAsShown(const std::string& path, Language language);

} // namespace r526::cli
