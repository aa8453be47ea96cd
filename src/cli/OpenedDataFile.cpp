/*
 * Repeats the program's steps after opening a file, in order. keepSavedImage runs after the grid
 * refresh, which normalises the image, and the file name is set just before the title is built
 * from it.
 */
#include "cli/OpenedDataFile.h"

#include "core/app/ImageOps.h"
#include "core/app/MainTitle.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

namespace r526::cli {

OpenedDataFile openDataFileAsShown(const std::string& path, Language language) {
    OpenedDataFile opened;
    AppState& state = opened.state;
    state.language = language;
    state.image = parseDataFile(readWholeFile(path));
    bandFromImage(state);
    opened.grid = refreshChannelGrid(state);
    opened.freeArea = updateFreeArea(opened.grid);
    keepSavedImage(state);
    state.fileName = path;
    opened.title = mainTitle(state);
    opened.options = reportValues(state.image, language);
    return opened;
}

} // namespace r526::cli
