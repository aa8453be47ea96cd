#include "core/image/ImageOps.h"

#include "core/codec/Numbers.h"

#include <array>
#include <string>

namespace r526 {

namespace {

constexpr int PresenceAddress = 0x3D0;
constexpr int ModelAddress = 0x3E0;
constexpr int BandLowAddress = 0x3E5;
constexpr int BandHighAddress = 0x3E6;
constexpr int BandUnitsAddress = 0x3E7;
constexpr std::int16_t DefaultBandLow = 400;
constexpr std::int16_t DefaultBandHigh = 470;

constexpr std::array<std::uint8_t, 4> ModelIdentifier{0x4A, 0x20, 0x34, 0x32}; // "J 42"
constexpr std::array<std::uint8_t, 8> Reserved3E8{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x47};
// Squelch 2, TOT 180 s, 0x3F2, voice announce Chinese, oscillator 13 MHz.
constexpr std::array<std::uint8_t, 5> FactoryOptions{0x02, 0x03, 0x00, 0x01, 0x55};

// Hundreds and tens of an edge as one packed BCD byte: (edge div 10) written in decimal, read as hex.
std::uint8_t hundredsAndTens(int edge) {
    const int tens = edge / 10;
    return static_cast<std::uint8_t>((tens / 10) * 16 + tens % 10);
}

int clampEdge(int edge) {
    return edge < 0 ? 0 : (edge > 999 ? 999 : edge);
}

const char* const HexDigits = "0123456789ABCDEF";

// Hex text of a byte without a leading zero, followed by one nibble: 0x04 and 5 give "45".
std::string bandText(std::uint8_t byte, int nibble) {
    std::string text;
    if (byte >= 0x10)
        text += HexDigits[byte >> 4];
    text += HexDigits[byte & 0x0F];
    text += HexDigits[nibble & 0x0F];
    return text;
}

} // namespace

void fillNewImage(AppState& state) {
    DataImage& image = state.image;
    image.fill(0xFF);
    image[PresenceAddress] = 0x00;
    image[PresenceAddress + 1] = 0x00;
    for (std::size_t i = 0; i < ModelIdentifier.size(); ++i)
        image[ModelAddress + static_cast<int>(i)] = ModelIdentifier[i];
    for (int address = 0x3E4; address <= 0x3E7; ++address)
        image[address] = 0xFF;
    for (std::size_t i = 0; i < Reserved3E8.size(); ++i)
        image[0x3E8 + static_cast<int>(i)] = Reserved3E8[i];
    for (std::size_t i = 0; i < FactoryOptions.size(); ++i)
        image[0x3F0 + static_cast<int>(i)] = FactoryOptions[i];
    bandToImage(state);
}

void bandToImage(AppState& state) {
    // The band editors keep both edges within 0-999 MHz, the most three digits can hold.
    const int low = clampEdge(state.bandLowMHz);
    const int high = clampEdge(state.bandHighMHz);
    state.image[BandLowAddress] = hundredsAndTens(low);
    state.image[BandHighAddress] = hundredsAndTens(high);
    state.image[BandUnitsAddress] = static_cast<std::uint8_t>((low % 10) * 16 + high % 10);
}

void bandFromImage(AppState& state) {
    const std::uint8_t lowByte = state.image[BandLowAddress];
    const std::uint8_t highByte = state.image[BandHighAddress];
    const std::uint8_t units = state.image[BandUnitsAddress];

    if (lowByte != 0xFF && highByte != 0xFF && units != 0xFF) {
        // Bytes outside packed BCD read like a number literal: "4A0" gives 4, "1E2" gives 100.
        const double low = numberValue(bandText(lowByte, units >> 4));
        const double high = numberValue(bandText(highByte, units & 0x0F));
        // An edge that a 16-bit number cannot hold counts like a missing band.
        const bool fits = low >= -32768 && low <= 32767 && high >= -32768 && high <= 32767;
        if (fits && low < high) {
            state.bandLowMHz = static_cast<std::int16_t>(low);
            state.bandHighMHz = static_cast<std::int16_t>(high);
            return;
        }
    }
    state.bandLowMHz = DefaultBandLow;
    state.bandHighMHz = DefaultBandHigh;
}

void keepSavedImage(AppState& state) {
    state.savedImage = state.image;
}

bool imageModified(const AppState& state) {
    return !(state.image == state.savedImage);
}

} // namespace r526
