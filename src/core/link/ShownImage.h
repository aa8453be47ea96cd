#pragma once

#include "core/image/DataImage.h"
#include "core/model/ChannelGrid.h"

#include <string>
#include <vector>

namespace r526 {

// One radio-wide setting as the program shows it: its label ("Squelch Level", "Band") and value.
struct ShownSetting {
    std::string label;
    std::string value;
};

// An image as the program shows it after opening it: the channel grid and the settings in a fixed order:
// squelch level, time-out timer, voice announcement, oscillator, band.
struct ShownImage {
    ChannelCells grid;
    std::vector<ShownSetting> settings;
};

ShownImage showImage(const DataImage& image, Language language);

// The address of the image byte that holds each shown setting, in ShownImage's order; the band
// is the first of its bytes.
std::vector<int> shownSettingAddresses();

// A grid header or setting label without its unit or final dot: "TX Freq[MHz]" -> "TX Freq",
// "CH." -> "CH", "TOT[s]" -> "TOT".
std::string shortLabel(std::string_view text);

} // namespace r526
