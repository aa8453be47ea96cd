#include "core/codec/FrequencyCodec.h"

#include "core/codec/Numbers.h"

#include <cmath>
#include <cstdlib>

namespace r526 {

namespace {

constexpr int RxField = 0;
constexpr int TxField = 4;
constexpr double MaxFrequencyValue = 99999999.0;

} // namespace

std::string readChannelFrequency(const DataImage& image, int channel, std::string_view side) {
    const bool receive = side == "Rx";
    const int field = receive ? RxField : TxField;
    std::string digits;
    for (int k = 3; k >= 0; --k) {
        const std::uint8_t byte = image.at(channel, field + k);
        const int high = byte >> 4;
        const int low = byte & 0x0F;
        // The receive side demands two decimal digits; the transmit side only refuses bytes above 0x99.
        if (receive ? (high > 9 || low > 9) : byte > 0x99)
            return "";
        // A transmit byte with a low nibble above 9 (only from outside the program) reads as
        // high × 10 + low, which stays below 100, so the result is always eight decimal digits.
        const int pair = high * 10 + low;
        digits += static_cast<char>('0' + pair / 10);
        digits += static_cast<char>('0' + pair % 10);
    }
    return digits;
}

std::string formatFrequency(std::string_view digits) {
    return formatFixed(numberValue(digits) / 100000.0, 5);
}

std::array<std::uint8_t, 4> encodeFrequency(std::string_view text) {
    double value = roundHalfAwayFromZero(numberValue(text) * 100000.0);
    // Eight digits is all a field holds; the band limits keep typed values well inside.
    if (!(value >= 0.0))
        value = 0.0;
    if (value > MaxFrequencyValue)
        value = MaxFrequencyValue;
    auto remaining = static_cast<long>(value);

    std::array<std::uint8_t, 4> field{};
    for (auto& byte : field) {
        const int pair = static_cast<int>(remaining % 100);
        remaining /= 100;
        byte = static_cast<std::uint8_t>((pair / 10) * 16 + pair % 10);
    }
    return field;
}

std::string snapFrequency(std::string_view text) {
    const double x = numberValue(text) * 100000.0;
    const double step5k = roundHalfAwayFromZero(x / 500.0) * 500.0;
    const double step6k25 = roundHalfAwayFromZero(x / 625.0) * 625.0;
    const double chosen = std::fabs(x - step6k25) >= std::fabs(x - step5k) ? step5k : step6k25;
    return formatFixed(chosen / 100000.0, 5);
}

} // namespace r526
