#pragma once

#include "core/text/Language.h"

#include "core/image/DataImage.h"

#include <array>
#include <string>

namespace r526 {

// Texts of the channel grid: [row][column]; row 0 holds the column headers, column 0 the
// channel numbers, rows 1-16 columns 1-6 the channel values.
using ChannelCells = std::array<std::array<std::string, 7>, 17>;

// Every cell text of the grid for the image as it stands, in the given language.
ChannelCells channelGridCells(const DataImage& image, Language language);

// Normalises the channels of the image: erases the rows of blank channels and the transmit side
// of receive-only channels.
void tidyChannels(DataImage& image);

// The free-area number shown beside the grid: 256 less 16 bytes for each channel whose receive
// frequency text reads as a number other than 0.
int updateFreeArea(const ChannelCells& cells);

// The same number for the grid that refreshChannelGrid makes of this image.
int updateFreeArea(const DataImage& image);

// The channels the free area counts as taking room: those whose receive frequency is other than 0.
int channelsInUse(const DataImage& image);

// Row 0 of the grid in the given language.
std::array<std::string, 7> channelGridHeaders(Language language);

} // namespace r526
