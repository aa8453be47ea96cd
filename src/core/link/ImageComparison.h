#pragma once

#include "core/text/Language.h"

#include "core/image/DataImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace r526 {

// Which bytes of two images take part in a comparison.
enum class ComparedBytes {
    WholeImage,       // all 1024 bytes
    TransferredBlocks // only the blocks a clone transfer moves (isTransferredAddress)
};

// How two images differ, in the words of the channel grid and the option texts first, then as the
// addresses no named line accounts for.
struct ImageComparison {
    // "CH 3 TX Freq: 467.56250 -> 467.57500", "Squelch Level: 2 -> 3", "Band: 400-470 -> 136-174"
    std::vector<std::string> lines;
    // Differing addresses outside the channels, options and band named in `lines` (a channel's
    // presence bit counts with the channel), ascending.
    std::vector<int> otherAddresses;
    // Every differing address, ascending.
    std::vector<int> addresses;
    // The channels (1-16) that `lines` names, ascending.
    std::vector<int> channels;
    // The settings that `lines` names, as indexes into ShownImage::settings, ascending.
    std::vector<int> settings;

    bool equal() const { return addresses.empty(); }
};

// Compares `before` with `after`; each line reads "label: before -> after". A channel or option is
// named when its text as the program shows it differs; bytes that differ without changing any text
// (unused bits, the memory map area) are listed as addresses.
ImageComparison compareImages(const DataImage& before, const DataImage& after, ComparedBytes bytes,
                              Language language);

// What CompareImages found, one line each, as `r526-cli diff` prints it: the named lines, then
// each other address with the two byte values ("0x200: FF -> 00"). Empty for equal images.
std::vector<std::string> differenceLines(const ImageComparison& comparison, const DataImage& before,
                                         const DataImage& after);

// True when a clone transfer moves the byte at this address.
bool isTransferredAddress(int address);

// "0x012": three upper-case hexadecimal digits behind 0x.
std::string addressText(int address);

// "0A": a byte as two upper-case hexadecimal digits.
std::string byteText(std::uint8_t value);

} // namespace r526
