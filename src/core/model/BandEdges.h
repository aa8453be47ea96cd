#pragma once

#include "core/image/MemoryLayout.h"

namespace r526 {

// The radio's frequency band in whole MHz; frequencies from low to high (both included) are valid.
struct BandEdges {
    int lowMHz = layout::DefaultBandLowMHz;
    int highMHz = layout::DefaultBandHighMHz;

    friend bool operator==(const BandEdges&, const BandEdges&) = default;
};

} // namespace r526
