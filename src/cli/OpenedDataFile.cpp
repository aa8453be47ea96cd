#include "OpenedDataFile.h"

#include "app/MainTitle.h"
#include "files/DataFile.h"
#include "files/FileIO.h"
#include "image/ImageOps.h"

namespace r526::cli {

OpenedDataFile OpenDataFileAsShown(const std::string& path, bool chinese) {
    OpenedDataFile opened;
    AppState& state = opened.state;
    state.ChineseMode = chinese;
    state.DataImage = ParseDataFile(ReadWholeFile(path));
    BandFromImage(state);
    opened.grid = RefreshChannelGrid(state);
    opened.freeArea = UpdateFreeArea(opened.grid);
    KeepSavedImage(state);
    state.FileName = path;
    opened.title = MainTitle(state);
    opened.options = ReportValues(state.DataImage, chinese);
    return opened;
}

} // namespace r526::cli
