#pragma once

#include "core/text/Language.h"

// Channel lists as CSV text in the column layout that radio programmers commonly share (one row per
// channel, columns found by their header names). The same text serves files and the clipboard.

#include "core/image/DataImage.h"
#include "core/model/BandEdges.h"
#include "core/model/Channel.h"

#include <string>
#include <string_view>
#include <vector>

namespace r526 {

// Values the layout has in every row for the columns a channel has no use for: export writes them,
// import takes them for a cell left empty.
inline constexpr std::string_view DefaultCtcss = "88.5";
inline constexpr std::string_view DefaultDcs = "023";
inline constexpr std::string_view DefaultPolarity = "NN";
inline constexpr std::string_view DefaultCrossMode = "Tone->Tone";

// The header line's columns, in the order export writes them.
const std::vector<std::string>& ChannelCsvColumns();

struct NumberedChannel {
    int number = 0; // 1-16
    Channel channel;
    friend bool operator==(const NumberedChannel&, const NumberedChannel&) = default;
};

// The CSV text of these channels: the header line, then one row each, Location = its number.
// Every column that the layout requires is filled, with its usual default when the channel has
// no use for it; the power is written in watts (5.0W High, 1.0W Low). Lines end in CRLF.
std::string channelsToCsv(const std::vector<NumberedChannel>& channels);

// The programmed channels of an image, in channel order.
std::vector<NumberedChannel> programmedChannels(const DataImage& image);

struct ChannelCsvImport {
    // The channels read, numbered by their Location when every row has a distinct Location
    // 1-16, otherwise 1, 2, 3, ... in file order. Empty when there are problems.
    std::vector<NumberedChannel> channels;
    // What keeps the list from being taken, one line each ("row 7, rToneFreq 159.9: not a tone
    // this radio has"); rows are counted as lines of the text, the header being row 1.
    std::vector<std::string> problems;
    // What was taken differently from what the text says, or left out.
    std::vector<std::string> notes;

    bool ok() const { return problems.empty(); }
};

// Reads a channel list as a whole (see ReadChannelList): every row must be one the radio can take,
// at most 16 of them, and at least one. Problems and notes are worded in Chinese when `language` is
// set (column names and values stay).
ChannelCsvImport channelsFromCsv(std::string_view text, BandEdges band,
                                 Language language = Language::English);

// Replaces every channel of the image by these: the channels not listed become empty.
void replaceChannels(DataImage& image, const std::vector<NumberedChannel>& channels);

} // namespace r526
