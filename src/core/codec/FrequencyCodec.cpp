/*
 * Converts channel frequencies between the radio's packed-decimal fields, counts of 10 Hz units
 * and the MHz text the program shows. A field holds two decimal digits per byte, least significant
 * pair first; readFrequencyField and encodeFrequencyValue are the two directions of that packing.
 * The text functions go through numberValue or frequencyValue at 100000 units per MHz and format
 * with five decimals.
 */
#include "core/codec/FrequencyCodec.h"

#include "core/codec/Numbers.h"
#include "core/image/MemoryLayout.h"

#include <algorithm>
#include <cmath>

namespace r526 {

namespace {

constexpr double MaxFrequencyValue = 99999999.0;
constexpr double TenHertzPerMHz = 100000.0;

} // namespace

std::optional<TenHertz> readFrequencyField(const std::uint8_t* field, bool receive) {
    TenHertz value = 0;
    // Walks from the most significant byte down, so bytes 00 25 01 44 build 44, then 4401, then
    // 440125, then 44012500.
    for (int k = layout::FrequencyFieldBytes - 1; k >= 0; --k) {
        const std::uint8_t byte = field[k];
        const int high = byte >> 4;
        const int low = byte & 0x0F;
        if (receive ? (high > 9 || low > 9) : byte > 0x99)
            return std::nullopt;
        // A transmit byte with a low nibble above 9 (only from outside the program) reads as
        // high x 10 + low, which stays below 100, so the value always has eight digits at most.
        value = value * 100 + static_cast<TenHertz>(high * 10 + low);
    }
    return value;
}

std::string readChannelFrequency(const DataImage& image, int channel, std::string_view side) {
    const bool receive = side == "Rx";
    const int address =
        layout::channelAddress(channel) + (receive ? layout::RxFrequencyField : layout::TxFrequencyField);
    std::array<std::uint8_t, layout::FrequencyFieldBytes> field{};
    for (int k = 0; k < layout::FrequencyFieldBytes; ++k)
        field[static_cast<std::size_t>(k)] = image[address + k];
    const auto value = readFrequencyField(field.data(), receive);
    if (!value)
        return "";
    std::string digits = std::to_string(*value);
    // Pads to eight digits: 1250000 gives "01250000".
    return std::string(8 - digits.size(), '0') + digits;
}

std::string formatFrequency(std::string_view digits) {
    return formatFixed(numberValue(digits) / TenHertzPerMHz, 5);
}

std::string frequencyText(TenHertz value) {
    return formatFixed(value / TenHertzPerMHz, 5);
}

TenHertz frequencyValue(std::string_view text) {
    double value = roundHalfAwayFromZero(numberValue(text) * TenHertzPerMHz);
    // Eight digits is all a field holds; the band limits keep typed values well inside.
    if (!(value >= 0.0))
        value = 0.0;
    if (value > MaxFrequencyValue)
        value = MaxFrequencyValue;
    return static_cast<TenHertz>(value);
}

std::array<std::uint8_t, 4> encodeFrequencyValue(TenHertz value) {
    auto remaining = std::min<TenHertz>(value, static_cast<TenHertz>(MaxFrequencyValue));
    std::array<std::uint8_t, 4> field{};
    for (auto& byte : field) {
        const auto pair = static_cast<int>(remaining % 100);
        remaining /= 100;
        // Packs a digit pair as two nibbles: 44012500 gives the bytes 0x00, 0x25, 0x01, 0x44.
        byte = static_cast<std::uint8_t>((pair / 10) * 16 + pair % 10);
    }
    return field;
}

std::array<std::uint8_t, 4> encodeFrequency(std::string_view text) {
    return encodeFrequencyValue(frequencyValue(text));
}

std::string snapFrequency(std::string_view text) {
    const double x = numberValue(text) * TenHertzPerMHz;
    const double step5k = roundHalfAwayFromZero(x / 500.0) * 500.0;
    const double step6k25 = roundHalfAwayFromZero(x / 625.0) * 625.0;
    // Takes the nearer of the 5 kHz and 6.25 kHz rasters, and 5 kHz on a tie: 440.0031 MHz is
    // 44000310 units, 190 from 44000500 and 310 from 44000000, so it gives "440.00500".
    const double chosen = std::fabs(x - step6k25) >= std::fabs(x - step5k) ? step5k : step6k25;
    return formatFixed(chosen / TenHertzPerMHz, 5);
}

} // namespace r526
