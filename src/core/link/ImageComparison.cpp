/*
 * Compares two data images byte by byte and then explains the differences in the words the program
 * shows for them. compareImages collects the differing addresses, renders both sides through
 * showImage, names each grid cell and setting whose text changed, and marks the bytes those names
 * account for. The addresses left unmarked become otherAddresses. differenceLines then prints the
 * named lines followed by those raw bytes. The static_asserts tie the clone step numbering in
 * CloneWire to the transferred ranges of the memory layout.
 */
#include "core/link/ImageComparison.h"

#include "core/image/MemoryLayout.h"
#include "core/link/CloneWire.h"
#include "core/link/ShownImage.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace r526 {

namespace {

// The clone exchange's block steps move exactly the bytes the layout names as transferred.
static_assert((clonewire::LastLowBlockStep - clonewire::FirstBlockStep + 1) * clonewire::BlockSize - 1 ==
              layout::LastLowTransferredAddress);
// High blocks start at step 120, which is block 118, so byte (120 - 2) * 8 = 944 must be the first
// high transferred address, just as (38 - 2 + 1) * 8 - 1 = 295 must be the last low one.
static_assert((clonewire::FirstHighBlockStep - clonewire::FirstBlockStep) * clonewire::BlockSize ==
              layout::FirstHighTransferredAddress);
// The end step comes right after the last block, so (130 - 2) * 8 = 1024 bytes must be the whole
// image.
static_assert((clonewire::EndStep - clonewire::FirstBlockStep) * clonewire::BlockSize == layout::ImageBytes);

// An empty value prints as "-", so a setting that becomes blank still reads as a change.
std::string shown(const std::string& text) {
    return text.empty() ? "-" : text;
}

} // namespace

// Two inclusive ranges, 0 to the last low address and the first high address to ImageBytes - 1;
// negative addresses and addresses past the image are false.
bool isTransferredAddress(int address) {
    return (address >= 0 && address <= layout::LastLowTransferredAddress) ||
           (address >= layout::FirstHighTransferredAddress && address < layout::ImageBytes);
}

// %03X pads to at least three digits, and the 16-byte buffer leaves room for wider values, so
// 0x1000 prints as "0x1000".
std::string addressText(int address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%03X", static_cast<unsigned>(address));
    return text;
}

// Four bytes hold the two hex digits and the terminator.
std::string byteText(std::uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

ImageComparison compareImages(const DataImage& before, const DataImage& after, ComparedBytes bytes,
                              Language language) {
    ImageComparison result;
    // Walking the addresses upward keeps `addresses` ascending, and otherAddresses inherits that
    // order later.
    for (int address = 0; address < layout::ImageBytes; ++address) {
        if (bytes == ComparedBytes::TransferredBlocks && !isTransferredAddress(address))
            continue;
        if (before[address] != after[address])
            result.addresses.push_back(address);
    }
    // Equal images return with no lines and never build the shown texts.
    if (result.equal())
        return result;

    // Only differing bytes count: text derived from an uncompared byte must not name a change.
    DataImage merged = before;
    for (int address : result.addresses)
        merged[address] = after[address];
    // The comparison is before against merged, not against after, so any text change can come only
    // from a compared byte.
    const ShownImage a = showImage(before, language);
    const ShownImage b = showImage(merged, language);
    // The addresses that some named line accounts for; the differing addresses left out of it
    // become otherAddresses.
    std::set<int> explained;
    const auto add = [&](const std::string& label, const std::string& from, const std::string& to) {
        result.lines.push_back(label + ": " + shown(from) + " -> " + shown(to));
    };

    // The header cell of column 0 gives the channel word, shortened by shortLabel, for lines such
    // as "CH 3 TX Freq: ...".
    const std::string channel = shortLabel(a.grid[0][0]);
    // Grid row n is channel n, and row 0 holds the headers.
    for (int n = 1; n <= layout::ChannelCount; ++n) {
        const auto& rowA = a.grid[static_cast<std::size_t>(n)];
        const auto& rowB = b.grid[static_cast<std::size_t>(n)];
        bool named = false;
        // Column 0 is skipped because its header only serves as the channel label.
        for (std::size_t col = 1; col < rowA.size(); ++col) {
            if (rowA[col] == rowB[col])
                continue;
            add(channel + " " + std::to_string(n) + " " + shortLabel(a.grid[0][col]), rowA[col], rowB[col]);
            named = true;
        }
        // The whole row of a named channel counts as explained, including bytes whose change did
        // not alter any cell.
        if (named) {
            result.channels.push_back(n);
            for (int byte = 0; byte < layout::ChannelRowBytes; ++byte)
                explained.insert(layout::channelAddress(n) + byte);
        }
    }

    // A presence byte is accounted for when only bits of named channels changed in it.
    for (int byte = 0; byte < layout::PresenceBytes; ++byte) {
        const int address = layout::PresenceAddress + byte;
        int named = 0;
        // Channel n owns bit (n - 1) % 8 of presence byte (n - 1) / 8. For example, channel 10 is
        // bit 1 (mask 0x02) of byte 1. The byte is explained when every changed bit belongs to a
        // named channel.
        for (int n : result.channels) {
            if ((n - 1) / 8 == byte)
                named |= 1 << ((n - 1) % 8);
        }
        if (((before[address] ^ merged[address]) & ~named) == 0)
            explained.insert(address);
    }

    // settingAddresses[i] is the byte of setting i, in the same order as ShownImage::settings.
    const std::vector<int> settingAddresses = shownSettingAddresses();
    for (std::size_t i = 0; i < a.settings.size(); ++i) {
        if (a.settings[i].value == b.settings[i].value)
            continue;
        add(a.settings[i].label, a.settings[i].value, b.settings[i].value);
        result.settings.push_back(static_cast<int>(i));
        // The band takes its three bytes; every other setting one.
        const bool band = settingAddresses[i] == layout::BandLowTensAddress;
        for (int byte = 0; byte < (band ? layout::BandBytes : 1); ++byte)
            explained.insert(settingAddresses[i] + byte);
    }

    // copy_if keeps the ascending order of `addresses`.
    std::copy_if(result.addresses.begin(), result.addresses.end(), std::back_inserter(result.otherAddresses),
                 [&](int address) { return explained.count(address) == 0; });
    return result;
}

// Named lines come first, then one raw line per unexplained address, for example "0x200: FF ->
// 00".
std::vector<std::string> differenceLines(const ImageComparison& comparison, const DataImage& before,
                                         const DataImage& after) {
    std::vector<std::string> lines = comparison.lines;
    for (int address : comparison.otherAddresses)
        lines.push_back(addressText(address) + ": " + byteText(before[address]) + " -> " +
                        byteText(after[address]));
    return lines;
}

} // namespace r526
