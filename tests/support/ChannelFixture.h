#pragma once

#include "core/image/DataImage.h"

#include <cstdint>
#include <string_view>

// Programs channel `channel` of the image as the channel editor would store a simplex channel:
// the frequency text (five decimals) on both sides, no tones, and the flags byte (bit 0 High
// power, bit 1 Wide; 0xFF is High/Wide). The presence bits are the caller's.
void programChannel(r526::DataImage& image, int channel, std::string_view frequency,
                    std::uint8_t flags = 0xFF);
