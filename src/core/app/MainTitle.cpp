#include "core/app/MainTitle.h"

namespace r526 {

std::string MainTitle(const AppState& state) {
    const std::string shownName =
        state.FileName == "Untitled" ? state.FileName : DisplayFileName(state.FileName);
    return "R-526[" + std::to_string(state.BandLowMHz) + " - " + std::to_string(state.BandHighMHz) +
           " MHz] [FileName: " + shownName + "]";
}

std::string DisplayFileName(std::string_view path) {
#ifdef _WIN32
    const std::size_t separator = path.find_last_of("\\/");
#else
    const std::size_t separator = path.find_last_of('/');
#endif
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

} // namespace r526
