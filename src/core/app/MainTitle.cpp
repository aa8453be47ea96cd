/*
 * Builds the main window title from the model name, the working band and the name of the open
 * file, and cuts a path down to its last part for display.
 */
#include "core/app/MainTitle.h"
#include "core/text/ProgramNames.h"

namespace r526 {

std::string mainTitle(const AppState& state) {
    const std::string shownName =
        state.fileName == UntitledFileName ? state.fileName : displayFileName(state.fileName);
    return std::string(ModelName) + "[" + std::to_string(state.bandLowMHz) + " - " +
           std::to_string(state.bandHighMHz) + " MHz] [FileName: " + shownName + "]";
}

std::string displayFileName(std::string_view path) {
#ifdef _WIN32
    // Windows builds accept either separator, others only '/', where a backslash stays part of the
    // name. With no separator (npos), the whole path is returned.
    const std::size_t separator = path.find_last_of("\\/");
#else
    const std::size_t separator = path.find_last_of('/');
#endif
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

} // namespace r526
