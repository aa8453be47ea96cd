#include "core/link/ImageComparison.h"

#include "core/image/MemoryLayout.h"
#include "core/link/CloneWire.h"
#include "core/model/ChannelGrid.h"
#include "core/model/RadioMemoryView.h"
#include "core/print/ReportValues.h"
#include "core/text/Catalogue.h"
#include "core/text/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace r526 {

namespace {

// The clone exchange's block steps move exactly the bytes the layout names as transferred.
static_assert((clonewire::LastLowBlockStep - clonewire::FirstBlockStep + 1) * clonewire::BlockSize - 1 ==
              layout::LastLowTransferredAddress);
static_assert((clonewire::FirstHighBlockStep - clonewire::FirstBlockStep) * clonewire::BlockSize ==
              layout::FirstHighTransferredAddress);
static_assert((clonewire::EndStep - clonewire::FirstBlockStep) * clonewire::BlockSize == layout::ImageBytes);

// A grid header or option label without its unit ("TX Freq[MHz]" -> "TX Freq") or final dot.
std::string label(std::string_view text) {
    std::string label(text.substr(0, text.find('[')));
    while (!label.empty() && (label.back() == '.' || label.back() == ' '))
        label.pop_back();
    return label;
}

std::string shown(const std::string& text) {
    return text.empty() ? "-" : text;
}

// The grid and options as the program shows an image after opening it.
struct ShownImage {
    ChannelCells grid;
    ReportValueTexts options;
    std::string band;
};

ShownImage show(const DataImage& image, Language language) {
    const BandEdges band = RadioMemoryView(image).band().value_or(BandEdges{});
    ShownImage shown;
    shown.grid = channelGridCells(image, language);
    shown.options = reportValues(image, language);
    shown.band = std::to_string(band.lowMHz) + "-" + std::to_string(band.highMHz);
    return shown;
}

} // namespace

bool isTransferredAddress(int address) {
    return (address >= 0 && address <= layout::LastLowTransferredAddress) ||
           (address >= layout::FirstHighTransferredAddress && address < layout::ImageBytes);
}

std::string addressText(int address) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%03X", static_cast<unsigned>(address));
    return text;
}

ImageComparison compareImages(const DataImage& before, const DataImage& after, ComparedBytes bytes,
                              Language language) {
    ImageComparison result;
    for (int address = 0; address < layout::ImageBytes; ++address) {
        if (bytes == ComparedBytes::TransferredBlocks && !isTransferredAddress(address))
            continue;
        if (before[address] != after[address])
            result.addresses.push_back(address);
    }
    if (result.equal())
        return result;

    // Only differing bytes count: text derived from an uncompared byte must not name a change.
    DataImage merged = before;
    for (int address : result.addresses)
        merged[address] = after[address];
    const ShownImage a = show(before, language);
    const ShownImage b = show(merged, language);
    std::set<int> explained;
    const auto add = [&](const std::string& label, const std::string& from, const std::string& to) {
        result.lines.push_back(label + ": " + shown(from) + " -> " + shown(to));
    };

    const std::string channel = label(r526::text(TextId::ChannelHeader, language));
    for (int n = 1; n <= layout::ChannelCount; ++n) {
        const auto& rowA = a.grid[static_cast<std::size_t>(n)];
        const auto& rowB = b.grid[static_cast<std::size_t>(n)];
        bool named = false;
        for (std::size_t col = 1; col < rowA.size(); ++col) {
            if (rowA[col] == rowB[col])
                continue;
            add(channel + " " + std::to_string(n) + " " + label(a.grid[0][col]), rowA[col], rowB[col]);
            named = true;
        }
        if (named) {
            for (int byte = 0; byte < layout::ChannelRowBytes; ++byte)
                explained.insert(layout::channelAddress(n) + byte);
        }
    }

    const struct {
        TextId label;
        const std::string ReportValueTexts::*value;
        int address;
    } options[] = {
        {TextId::SquelchLevelLabel, &ReportValueTexts::squelch, layout::SquelchAddress},
        {TextId::TimeOutTimerLabel, &ReportValueTexts::timeOut, layout::TimeOutTimerAddress},
        {TextId::VoiceAnnounceLabel, &ReportValueTexts::voice, layout::VoiceAnnounceAddress},
        {TextId::OscillatorSelectCaption, &ReportValueTexts::oscillator, layout::OscillatorAddress}};
    for (const auto& option : options) {
        if (a.options.*option.value == b.options.*option.value)
            continue;
        add(label(r526::text(option.label, language)), a.options.*option.value, b.options.*option.value);
        explained.insert(option.address);
    }
    if (a.band != b.band) {
        add(std::string(r526::text(Text::SafeWriteBandLabel, language)), a.band, b.band);
        for (int address = layout::BandLowTensAddress;
             address < layout::BandLowTensAddress + layout::BandBytes; ++address)
            explained.insert(address);
    }

    std::copy_if(result.addresses.begin(), result.addresses.end(), std::back_inserter(result.otherAddresses),
                 [&](int address) { return explained.count(address) == 0; });
    return result;
}

} // namespace r526
