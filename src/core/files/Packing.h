#pragma once

// The data files' own byte-elimination packing. Each pass removes every occurrence of the most
// frequent byte value and records in control codes where those bytes stood; passes repeat while
// they pay off, and the packed file ends with the number of passes applied.
//
// Layout of one pass's output:
//   0..2   L, big-endian: length of the control part (4 + number of control codes)
//   3      M, the byte value removed
//   4..6   C, big-endian: how many M bytes were removed
//   7..    the control codes, then the literals (every input byte other than M, in order)
// Control codes, read in order, describe the input position by position:
//   0x01-0x7F  a group of 7 positions, bit 6 first; a set bit is an M, a clear bit a literal
//   0x80-0xFE  (code - 0x80) + 7 literals followed by one M
//   0xFF       134 literals and no M
// After the C-th M the rest of the literals follow as they stand.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace r526 {

// Malformed packed data, or data that the packing cannot represent.
class PackingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The largest pass count the trailing byte can hold.
inline constexpr int MaxPackingPasses = 255;

// The default ceiling on the size of any unpacked pass, so that lying length fields cannot make
// unpacking allocate without bound.
inline constexpr std::size_t MaxUnpackedSize = std::size_t{1} << 24;

// One packing pass in place. Returns false, leaving the bytes unchanged, when the pass does not
// pay off.
bool packPass(std::vector<std::uint8_t>& bytes);

// Undoes one packing pass in place. Throws PackingError on malformed input (leaving the bytes
// unchanged) or when the output would exceed maxSize bytes.
void unpackPass(std::vector<std::uint8_t>& bytes, std::size_t maxSize = MaxUnpackedSize);

// Packs a whole file body: passes while they pay off, then the pass count byte.
// Throws PackingError when more than maxPasses (at most 255, what the count byte holds) passes
// would be applied.
std::vector<std::uint8_t> packDataFile(const std::vector<std::uint8_t>& plain,
                                       int maxPasses = MaxPackingPasses);

// Reverses packDataFile. Throws PackingError on any malformed input; never reads or writes
// outside its arrays.
std::vector<std::uint8_t> unpackDataFile(const std::vector<std::uint8_t>& packed,
                                         std::size_t maxSize = MaxUnpackedSize);

} // namespace r526
