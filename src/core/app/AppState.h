#pragma once

#include "core/image/DataImage.h"

#include <cstdint>
#include <string>

namespace r526 {

// The program's working state: the image, its saved copy and what describes it. One instance is
// created by the program and handed by reference to the windows and commands that need it.
struct AppState {
    r526::DataImage DataImage;
    r526::DataImage SavedImage;
    std::int16_t BandLowMHz = 400;
    std::int16_t BandHighMHz = 470;
    std::string FileName = "Untitled";
    std::uint8_t ComPort = 1;
    bool ChineseMode = false;
    std::string OptionFormCaption;
    std::string ComFormCaption;
    std::string ChannelFormCaption;
    std::uint8_t CloneDirection = 0; // 0 read from the radio, 1 write to the radio
    std::int16_t PendingBandLowMHz = 400;
    std::int16_t PendingBandHighMHz = 470;
};

} // namespace r526
