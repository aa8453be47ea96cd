#pragma once

#include "core/image/DataImage.h"

#include <array>
#include <cstdint>
#include <optional>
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

// A frequency as a count of 10 Hz units (440.125 MHz is 44012500).
using TenHertz = std::uint32_t;

// The value a frequency field holds, nothing when it holds no valid frequency. The receive field
// demands decimal digits in every nibble; the transmit field refuses only bytes above 0x99.
std::optional<TenHertz> readFrequencyField(const std::uint8_t* field, bool receive);

// The four stored bytes of a value (eight digits at most; larger values store 99999999).
std::array<std::uint8_t, 4> encodeFrequencyValue(TenHertz value);

// The value of a frequency text in MHz, rounded to 10 Hz; negative and oversized values are
// clamped to what a field holds.
TenHertz frequencyValue(std::string_view text);

// The shown "0.00000" text of a value.
std::string frequencyText(TenHertz value);

// Snaps a typed frequency to the channel raster and formats it as "0.00000".
std::string snapFrequency(std::string_view text);

} // namespace r526
