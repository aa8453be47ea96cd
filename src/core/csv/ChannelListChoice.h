#pragma once

// Which rows of a channel list go into which channels, and the image that results.

#include "core/csv/ChannelCsv.h"
#include "core/csv/ChannelList.h"
#include "core/image/DataImage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace r526 {

struct ChannelListChoice {
    // Indices into the list's rows, in file order.
    std::vector<std::size_t> rows;
    // Set: the rows go into this channel and the ones below it, in file order, and the other
    // channels stay. Not set: each row goes to its Location when the chosen rows have distinct
    // Locations 1-16, otherwise into channels 1, 2, 3, ... in file order, and the other channels
    // are cleared.
    std::optional<int> firstChannel;
};

// The rows the radio can take, in file order.
std::vector<std::size_t> rowsThatFit(const ChannelList& list);

// What an import chooses before the user does: the rows that can be taken, up to 16 in file order.
std::vector<std::size_t> defaultRows(const ChannelList& list);

// True when the rows have distinct Locations 1-16, so that each goes to its Location.
bool placedByLocation(const ChannelList& list, const std::vector<std::size_t>& rows);

// Why the choice cannot be applied (a row that cannot be taken, more rows than channels, rows
// past channel 16), worded like the list's own texts; nothing when it can.
std::optional<std::string> choiceProblem(const ChannelList& list, const ChannelListChoice& choice);

// The chosen rows as channels, each with the number it goes to, in the order of the rows.
// The choice must be one without a problem.
std::vector<NumberedChannel> placeRows(const ChannelList& list, const ChannelListChoice& choice);

// The image with the chosen rows in place; band, options and oscillator stay.
DataImage imageWithChoice(const DataImage& image, const ChannelList& list, const ChannelListChoice& choice);

} // namespace r526
