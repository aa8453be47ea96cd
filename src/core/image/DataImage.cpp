/*
 * Bounds checking behind every DataImage access; (row, byte) is checked only as its combined
 * address.
 */
#include "core/image/DataImage.h"

#include <stdexcept>
#include <string>

namespace r526 {

std::size_t DataImage::checked(int address) {
    // A byte past 15 is therefore not refused: (0, 16) reaches address 16, row 1.
    if (address < 0 || address >= Size)
        throw std::out_of_range("image address out of range: " + std::to_string(address));
    return static_cast<std::size_t>(address);
}

} // namespace r526
