#pragma once

#include "core/link/JobListener.h"

#include <QColor>
#include <QPixmap>

namespace r526::gui {

// How a radio of the several-radios window ended, for the signs beside its result text: a colour
// for its progress bar and an icon of a shape of its own (a tick, an equals sign, a square, a
// cross), so neither colour nor text alone tells the outcome.
class FleetOutcomeMark {
  public:
    enum class Kind {
        Written,     // written, verified or not; in a read, read
        AlreadyHeld, // the radio already held the data: nothing written
        Cancelled,   // stopped by the user
        Failed,      // anything else: not written as asked
    };

    static Kind of(const r526::JobReport& report);
    static QColor colour(Kind kind);
    // A round mark in the outcome's colour with its sign in white, `size` pixels across.
    static QPixmap icon(Kind kind, int size);
};

} // namespace r526::gui
