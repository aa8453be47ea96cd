#pragma once

#include "core/image/DataImage.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace r526 {

// Frequency text of a channel side ("Rx" or "Tx"; channel 1-16); empty when the side holds no
// valid frequency.
std::string readChannelFrequency(const DataImage& image, int channel, std::string_view side);

// Formats eight stored digits "DDDDDDDD" as the shown "DDD.DDDDD" text.
std::string formatFrequency(std::string_view digits);

// The four stored bytes of a frequency text (two digits per byte, least significant byte first).
std::array<std::uint8_t, 4> encodeFrequency(std::string_view text);

// Snaps a typed frequency to the channel raster and formats it as "0.00000".
std::string snapFrequency(std::string_view text);

} // namespace r526
