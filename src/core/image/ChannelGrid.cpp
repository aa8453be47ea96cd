/*
 * Builds the text of the channel grid from the image: row 0 holds the seven headers in the chosen
 * language, and rows 1-16 hold one channel each, read from image row n. Refreshing also rewrites
 * the image. An unprogrammed channel is erased to 0xFF, and a receive-only one loses its transmit
 * frequency and encode tone bytes. The free-area counts give back 16 bytes for each channel not
 * counted as programmed.
 */
#include "core/image/ChannelGrid.h"

#include "core/app/StringTable.h"
#include "core/codec/FrequencyCodec.h"
#include "core/codec/Numbers.h"
#include "core/codec/ToneCodec.h"

namespace r526 {

namespace {

constexpr int Channels = 16;
// Bits of channel byte 12; the grid ignores the other bits.
constexpr std::uint8_t PowerHighBit = 0x01;
constexpr std::uint8_t WideBit = 0x02;

// Header ids of columns 0-6.
constexpr std::array<TextId, 7> HeaderIds{TextId::ChannelHeader,           TextId::ReceiveFrequencyHeader,
                                          TextId::TransmitFrequencyHeader, TextId::DecodeToneHeader,
                                          TextId::EncodeToneHeader,        TextId::TxPowerHeader,
                                          TextId::BandwidthHeader};

// Sets bytes first to last of the row to 0xFF, both ends included.
void eraseBytes(DataImage& image, int row, int first, int last) {
    for (int byte = first; byte <= last; ++byte)
        image.at(row, byte) = 0xFF;
}

} // namespace

// The headers come in column order, looked up in the chosen language on each call.
std::array<std::string, 7> channelGridHeaders(bool chinese) {
    std::array<std::string, 7> headers;
    for (std::size_t col = 0; col < headers.size(); ++col)
        headers[col] = std::string(textOf(HeaderIds[col], chinese));
    return headers;
}

// Writes into state.image, so imageModified can turn true after a refresh even though nothing was
// edited.
ChannelCells refreshChannelGrid(AppState& state) {
    DataImage& image = state.image;
    const bool chinese = state.chinese;
    ChannelCells cells;
    cells[0] = channelGridHeaders(chinese);

    for (int n = 1; n <= Channels; ++n) {
        auto& row = cells[static_cast<std::size_t>(n)];
        row[0] = std::to_string(n);

        const std::string rx = readChannelFrequency(image, n, "Rx");
        // Only column 0 is filled; the other cells of the row stay empty strings.
        if (rx.empty()) {
            // Unprogrammed: the whole channel row is erased.
            eraseBytes(image, n, 0, 15);
            continue;
        }
        row[1] = formatFrequency(rx);
        row[3] = readChannelTone(image, n, "Dec", chinese);
        const std::uint8_t flags = image.at(n, 12);
        row[5] = std::string(textOf((flags & PowerHighBit) ? TextId::PowerHigh : TextId::PowerLow, chinese));
        row[6] = std::string(textOf((flags & WideBit) ? TextId::Wide : TextId::Narrow, chinese));

        const std::string tx = readChannelFrequency(image, n, "Tx");
        // Bytes 4-7 hold the transmit frequency and 10-11 the encode tone; cells 2 and 4 stay
        // empty.
        if (tx.empty()) {
            // Receive only: no transmit frequency and no encode tone.
            eraseBytes(image, n, 4, 7);
            eraseBytes(image, n, 10, 11);
            continue;
        }
        row[2] = formatFrequency(tx);
        row[4] = readChannelTone(image, n, "Enc", chinese);
    }
    return cells;
}

// Counts channels by their receive cell: 3 programmed give 256 - 48 = 208, and all 16 give 0.
int updateFreeArea(const ChannelCells& cells) {
    int programmed = 0;
    for (int n = 1; n <= Channels; ++n) {
        if (numberValue(cells[static_cast<std::size_t>(n)][1]) != 0.0)
            ++programmed;
    }
    return 256 - 16 * programmed;
}

// Reads the image directly without changing it, and skips an empty receive frequency before taking
// its value.
int updateFreeArea(const DataImage& image) {
    int programmed = 0;
    for (int n = 1; n <= Channels; ++n) {
        const std::string rx = readChannelFrequency(image, n, "Rx");
        if (!rx.empty() && numberValue(rx) != 0.0)
            ++programmed;
    }
    return 256 - 16 * programmed;
}

} // namespace r526
