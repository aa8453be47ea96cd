#pragma once

#include "core/app/AppState.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace r526::gui {

class ImageHistory;

// A run of whole channel rows, first to last (1-16).
struct ChannelSpan {
    int first = 1;
    int last = 1;
    friend bool operator==(const ChannelSpan&, const ChannelSpan&) = default;
};

// Copying, pasting and clearing whole channels of the open image. The clipboard carries channels
// as a CSV channel list with its header line, so rows go to and come from spreadsheets and other
// running copies of the program; pasted rows are checked exactly as an imported list is.
class ChannelRowCommands {
  public:
    // Pastes and clears go to the undo history as one step each.
    ChannelRowCommands(r526::AppState& state, ImageHistory& history, QWidget& parent);

    // Puts the programmed channels of the span on the clipboard.
    void copy(ChannelSpan span) const;
    // Pastes the clipboard's channels from channel `at` down, keeping their distances (rows
    // copied as 3 and 5 land on at and at + 2; the rows between are cleared). Asks before
    // replacing programmed channels; refuses, changing nothing, text that is no channel list, a
    // channel the radio cannot hold and rows that would go past the last channel. The channels
    // replaced, or nothing when nothing changed.
    std::optional<ChannelSpan> paste(int at);
    // Clears the programmed channels of the span after asking. True when channels were cleared.
    bool clear(ChannelSpan span);

    // "3", "3-5" or "1, 3-5, 9": channel numbers in ascending order, runs joined.
    static QString numbersText(const std::vector<int>& numbers);
    static QString spanText(ChannelSpan span);

  private:
    std::vector<int> programmedIn(ChannelSpan span) const;
    void inform(const QString& heading, const std::vector<std::string>& lines) const;

    r526::AppState& state_;
    ImageHistory& history_;
    QWidget& parent_;
};

} // namespace r526::gui
