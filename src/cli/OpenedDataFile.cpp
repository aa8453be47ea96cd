#include "cli/OpenedDataFile.h"

#include "core/app/MainTitle.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"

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
