#include "cli/OpenedDataFile.h"

#include "core/app/ImageOps.h"
#include "core/app/MainTitle.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

namespace r526::cli {

OpenedDataFile openDataFileAsShown(const std::string& path, bool chinese) {
    OpenedDataFile opened;
    AppState& state = opened.state;
    state.chinese = chinese;
    state.image = parseDataFile(readWholeFile(path));
    bandFromImage(state);
    opened.grid = refreshChannelGrid(state);
    opened.freeArea = updateFreeArea(opened.grid);
    keepSavedImage(state);
    state.fileName = path;
    opened.title = mainTitle(state);
    opened.options = reportValues(state.image, chinese);
    return opened;
}

} // namespace r526::cli
