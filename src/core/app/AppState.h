#pragma once

#include "core/text/Language.h"

#include "core/image/DataImage.h"
#include "core/image/MemoryLayout.h"
#include "core/link/CloneWire.h"
#include "core/text/ProgramNames.h"

#include <cstdint>
#include <string>

namespace r526 {

// The program's working state: the image, its saved copy and what describes it. One instance is
// created by the program and handed by reference to the windows and commands that need it.
struct AppState {
    r526::DataImage image;
    r526::DataImage savedImage;
    std::int16_t bandLowMHz = layout::DefaultBandLowMHz;
    std::int16_t bandHighMHz = layout::DefaultBandHighMHz;
    std::string fileName{UntitledFileName};
    std::uint8_t comPort = 1;
    Language language = Language::English;
    std::string optionalFeaturesCaption;
    std::string portWindowCaption;
    std::string channelEditorCaption;
    r526::CloneDirection cloneDirection = r526::CloneDirection::Read;
    std::int16_t pendingBandLowMHz = layout::DefaultBandLowMHz;
    std::int16_t pendingBandHighMHz = layout::DefaultBandHighMHz;
};

} // namespace r526
