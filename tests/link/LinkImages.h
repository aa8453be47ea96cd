#pragma once

// Images for the tests against the virtual radio: a pattern that gives every byte a value of its
// own, and the comparison a verify read makes.

#include "core/image/DataImage.h"
#include "core/link/ImageComparison.h"

#include <cstdint>

namespace r526 {

// Byte A holds A * multiplier + offset (modulo 256).
inline DataImage patternImage(int multiplier, int offset) {
    DataImage image;
    for (int a = 0; a < DataImage::Size; ++a)
        image[a] = static_cast<std::uint8_t>(a * multiplier + offset);
    return image;
}

// Equal in the blocks a clone transfer moves.
inline bool sameTransferredBlocks(const DataImage& a, const DataImage& b) {
    return compareImages(a, b, ComparedBytes::TransferredBlocks, r526::Language::English).equal();
}

} // namespace r526
