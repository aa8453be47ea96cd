#pragma once

#include "core/text/Language.h"

// A channel list read row by row, each row judged on its own: which rows this radio can take (and
// as what channel), which it cannot and why. The import chooser shows it, the command line picks
// rows from it, and the all-or-nothing import and paste are built on it.

#include "core/model/BandEdges.h"
#include "core/model/Channel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

struct ChannelListRow {
    int line = 0;                // the row as a spreadsheet numbers it (a header is row 1)
    std::optional<int> location; // the Location cell, when it holds a whole number
    std::string name;            // the Name cell, control characters escaped
    std::string frequencyText;   // the Frequency cell as written, control characters escaped
    // The channel as this radio takes it; empty when the row cannot be taken.
    std::optional<Channel> channel;
    // Why the row cannot be taken, one reason each, starting with the column and its value
    // ("rToneFreq 159.9: not a tone this radio has").
    std::vector<std::string> reasons;
    // What is taken differently from what the row says ("Frequency 446.0062 kept as 446.00625
    // MHz, the nearest channel step").
    std::vector<std::string> notes;

    bool fits() const { return channel.has_value(); }
};

struct ChannelList {
    // Every row that holds anything, in file order.
    std::vector<ChannelListRow> rows;
    // What keeps the text from being a channel list at all (no Frequency column, an unclosed
    // quote, no channel rows). When set, `rows` is empty.
    std::vector<std::string> problems;
    // Notes on the whole list (columns the radio has no place for).
    std::vector<std::string> notes;
    Language language = Language::English;

    bool ok() const { return problems.empty(); }
};

// Reads a channel list and judges every row the way the channel editor checks what is typed:
// frequencies within the band, snapped to the 5 kHz / 6.25 kHz raster, tones from the radio's
// list. The text is comma-separated, or tab-separated as a spreadsheet copies cells, when its first
// line holds a tab. Columns are found by their header names; a text whose first row is channel
// data rather than a header takes the columns in the order export writes them, and a single
// column of numbers is taken as the receive frequencies of simplex channels. Texts are worded in
// `language` (column names and values stay as written).
ChannelList readChannelList(std::string_view text, BandEdges band, Language language = Language::English);

// The full text of a row's reason or note, led by its row ("row 7, rToneFreq 159.9: not a tone
// this radio has").
std::string rowReasonText(const ChannelList& list, const ChannelListRow& row, const std::string& reason);
std::string rowNoteText(const ChannelList& list, const ChannelListRow& row, const std::string& note);

} // namespace r526
