#pragma once

#include "core/text/Language.h"

// The words of a channel list's problems and notes, in both interface languages. {1}, {2}, ...
// stand for the arguments, in order.

#include <initializer_list>
#include <string>

namespace r526 {

enum class ChannelCsvTextId {
    Row,               // "row {1}": a row of the text as a spreadsheet numbers it
    ColumnSeparator,   // between the row and the column
    ReasonSeparator,   // between the place and what is wrong there
    EmptyText,         // the whole text is empty
    UnclosedQuote,     // a quoted field runs to the end of the text
    NoFrequencyColumn, // the header has no Frequency column
    TooManyRows,       // {1} rows
    FileOrder,         // {1} the last channel the rows went to
    LeftOutColumns,    // {1} the column names
    EmptyFrequency,
    NotFrequency,
    OutsideBand,       // {1} the band
    SplitOutsideBand,  // {1} the band
    OffsetOutsideBand, // {1} the transmit frequency in MHz, {2} the band
    KeptOnStep,        // {1} the column, {2} the text, {3} the frequency taken
    NotDuplex,
    NeedsOffset,
    TransmitBelowZero,
    NotTone,
    NotPolarity,
    NotDcsCode,
    NotCrossMode,
    NotToneMode,
    ReceiveOnlyTone, // {1} the tone left out
    NotMode,
    NotPower,
    NoChannels,      // the list has no channel rows
    RowLeftOut,      // {1} the row, {2} why
    ReasonJoin,      // between two reasons of one row
    NotAChannelRow,  // {1} the row
    TooManyChosen,   // {1} the number of rows chosen
    PastLastChannel, // {1} the first channel, {2} the number of rows, {3} the last channel needed
    NothingChosen,
    NoRowFits,
    ChannelsFull, // a row that fits, after 16 rows were taken
};

std::string channelCsvText(ChannelCsvTextId id, Language language,
                           std::initializer_list<std::string> arguments = {});

} // namespace r526
