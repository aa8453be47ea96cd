/*
 * Builds the channel grid's cell texts from an image, normalises channel rows, and works out the
 * free-area number. channelGridCells reads each channel through RadioMemoryView and formats it
 * with channelFieldText. The two updateFreeArea overloads count programmed channels, one from the
 * grid's receive texts and one from the image, and subtract one row per channel.
 */
#include "core/model/ChannelGrid.h"

#include "core/codec/Numbers.h"
#include "core/model/ChannelField.h"
#include "core/model/RadioMemory.h"
#include "core/text/StringTable.h"

namespace r526 {

namespace {

// Header ids of columns 0-6.
constexpr std::array<TextId, 7> HeaderIds{TextId::ChannelHeader,           TextId::ReceiveFrequencyHeader,
                                          TextId::TransmitFrequencyHeader, TextId::DecodeToneHeader,
                                          TextId::EncodeToneHeader,        TextId::TxPowerHeader,
                                          TextId::BandwidthHeader};

// Every channel in use takes one row of the channel area.
int freeAreaBytes(int channels) {
    // E.g. three channels in use leave ChannelAreaBytes less 3 × ChannelRowBytes.
    return layout::ChannelAreaBytes - layout::ChannelRowBytes * channels;
}

} // namespace

std::array<std::string, 7> channelGridHeaders(Language language) {
    std::array<std::string, 7> headers;
    for (std::size_t col = 0; col < headers.size(); ++col)
        headers[col] = std::string(text(HeaderIds[col], language));
    return headers;
}

ChannelCells channelGridCells(const DataImage& image, Language language) {
    ChannelCells cells;
    // Row 0 is the header row; row n holds channel n, with its number in column 0.
    cells[0] = channelGridHeaders(language);
    const RadioMemoryView memory(image);
    const auto& fields = AllChannelFields();
    for (int n = 1; n <= layout::ChannelCount; ++n) {
        auto& row = cells[static_cast<std::size_t>(n)];
        row[0] = std::to_string(n);
        const Channel channel = memory.channel(n);
        for (std::size_t col = 1; col <= fields.size(); ++col)
            row[col] = channelFieldText(channel, fields[col - 1], language);
    }
    return cells;
}

void tidyChannels(DataImage& image) {
    RadioMemory memory(image);
    for (int n = 1; n <= layout::ChannelCount; ++n) {
        // Each channel is read once; a present channel with a transmit frequency is left as it is.
        const Channel channel = memory.channel(n);
        if (!channel.present()) {
            // Unprogrammed: the whole channel row is erased.
            memory.eraseChannelRow(n);
        } else if (!channel.transmit) {
            // Receive only: no transmit frequency and no encode tone.
            memory.clearTransmitFrequency(n);
        }
    }
}

int updateFreeArea(const ChannelCells& cells) {
    int programmed = 0;
    for (int n = 1; n <= layout::ChannelCount; ++n) {
        // Only column 1, the receive frequency text, decides; any text numberValue reads as 0
        // leaves the row counted as free.
        if (numberValue(cells[static_cast<std::size_t>(n)][1]) != 0.0)
            ++programmed;
    }
    return freeAreaBytes(programmed);
}

int updateFreeArea(const DataImage& image) {
    return freeAreaBytes(channelsInUse(image));
}

int channelsInUse(const DataImage& image) {
    const RadioMemoryView memory(image);
    int programmed = 0;
    for (int n = 1; n <= layout::ChannelCount; ++n) {
        const auto receive = memory.receiveFrequency(n);
        // A stored receive frequency of 0 counts as free, like a missing one.
        if (receive && *receive != 0)
            ++programmed;
    }
    return programmed;
}

} // namespace r526
