#pragma once

#include "core/model/BandEdges.h"

#include <string>
#include <string_view>

namespace r526 {

// A frequency typed into the channel editor, as it is kept.
struct FrequencyEntry {
    std::string text;        // "0.00000" text to store, empty when the typed text was empty
    bool outOfRange = false; // the typed value lay outside the band and was replaced by an edge
};

// Applies the channel editor's rules to a typed frequency in MHz: above the band it becomes the
// upper edge less 5 kHz, below it the lower edge (both flagged out of range); inside the band
// (edges included) it is snapped to the nearest 5 kHz or 6.25 kHz channel. Text that does not
// start with a number reads as 0.
FrequencyEntry checkTypedFrequency(std::string_view typed, BandEdges band);

} // namespace r526
