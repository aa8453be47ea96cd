#pragma once

#include <string_view>

namespace r526 {

// The radio's model name: the main title, message box titles, the model window and the report.
inline constexpr std::string_view ModelName = "R-526";

// The file name of an image that has no data file yet (a new image, or one read from the radio
// before it is saved).
inline constexpr std::string_view UntitledFileName = "Untitled";

// The title of the box that tells why a data file could not be saved.
inline constexpr std::string_view SaveFailedTitle = "7140";

} // namespace r526
