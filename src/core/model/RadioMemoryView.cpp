/*
 * Reads typed channel, band and option values out of the image one byte at a time through byte().
 * Every per-channel reader first passes the number through rowAddress, so a bad number throws
 * before any byte is read. channel() builds a whole Channel from the single-field readers and
 * stops early when the receive field is empty. band() turns the three band bytes into digit text
 * and parses it as a number, and the option readers return nothing for a byte outside their range.
 */
#include "core/model/RadioMemoryView.h"

#include "core/codec/Numbers.h"

#include <stdexcept>
#include <string>

namespace r526 {

namespace {

// Largest value of a signed 16-bit number; band() refuses an edge outside -32768 to 32767.
constexpr int LargestEdge = 32767;
const char* const HexDigits = "0123456789ABCDEF";

// Hex text of a byte without a leading zero, followed by one nibble: 0x04 and 5 give "45".
std::string bandText(std::uint8_t byte, int nibble) {
    std::string text;
    // The high digit is written only when it is not zero: 0x04 with nibble 5 gives "45", while
    // 0x12 with nibble 3 gives "123".
    if (byte >= 0x10)
        text += HexDigits[byte >> 4];
    text += HexDigits[byte & 0x0F];
    // The mask keeps the index within the sixteen digits, whatever nibble is passed.
    text += HexDigits[nibble & 0x0F];
    return text;
}

} // namespace

// All channel readers share this check. An n outside 1-16 throws std::out_of_range, with a message
// that names the number.
int RadioMemoryView::rowAddress(int n) {
    if (n < 1 || n > ChannelCount)
        throw std::out_of_range("no channel " + std::to_string(n) + ": the radio has channels 1-16");
    return layout::channelAddress(n);
}

// An empty receive field returns a default Channel and reads no other field. The encode tone is
// read only when a transmit frequency is present, so a receive-only channel keeps the default
// encode tone.
Channel RadioMemoryView::channel(int n) const {
    Channel result;
    result.receive = receiveFrequency(n);
    if (!result.receive)
        return result;
    result.decode = decodeTone(n);
    result.power = power(n);
    result.bandwidth = bandwidth(n);
    result.transmit = transmitFrequency(n);
    if (result.transmit)
        result.encode = encodeTone(n);
    return result;
}

std::optional<TenHertz> RadioMemoryView::receiveFrequency(int n) const {
    const auto row = channelBytes(n);
    return readFrequencyField(row.data() + layout::RxFrequencyField, true);
}

std::optional<TenHertz> RadioMemoryView::transmitFrequency(int n) const {
    const auto row = channelBytes(n);
    return readFrequencyField(row.data() + layout::TxFrequencyField, false);
}

Tone RadioMemoryView::decodeTone(int n) const {
    const int address = rowAddress(n) + layout::DecodeToneField;
    return Tone::fromBytes({byte(address), byte(address + 1)});
}

Tone RadioMemoryView::encodeTone(int n) const {
    const int address = rowAddress(n) + layout::EncodeToneField;
    return Tone::fromBytes({byte(address), byte(address + 1)});
}

Power RadioMemoryView::power(int n) const {
    return (byte(rowAddress(n) + layout::FlagsByte) & layout::PowerHighBit) ? Power::High : Power::Low;
}

Bandwidth RadioMemoryView::bandwidth(int n) const {
    return (byte(rowAddress(n) + layout::FlagsByte) & layout::WideBit) ? Bandwidth::Wide : Bandwidth::Narrow;
}

bool RadioMemoryView::presenceBit(int n) const {
    // The result is ignored. The call only rejects a bad channel number before the presence byte
    // is read.
    rowAddress(n);
    // Presence bits are packed eight to a byte from PresenceAddress, with channel 1 in bit 0. For
    // n = 10 this reads byte offset (9 / 8) = 1, bit (9 % 8) = 1. The shift binds tighter than the
    // mask.
    return (byte(layout::PresenceAddress + (n - 1) / 8) >> ((n - 1) % 8) & 1) != 0;
}

// Copies ChannelRowBytes consecutive bytes starting at the row address.
std::array<std::uint8_t, layout::ChannelRowBytes> RadioMemoryView::channelBytes(int n) const {
    const int address = rowAddress(n);
    std::array<std::uint8_t, layout::ChannelRowBytes> row{};
    for (int i = 0; i < layout::ChannelRowBytes; ++i)
        row[static_cast<std::size_t>(i)] = byte(address + i);
    return row;
}

std::optional<BandEdges> RadioMemoryView::band() const {
    // The units byte carries the low edge's last digit in its high nibble and the high edge's in
    // its low nibble. Bytes 0x40, 0x48, 0x05 give the texts "400" and "485", so the band is
    // 400-485.
    const auto [lowByte, highByte, units] = bandBytes();
    if (lowByte == layout::BlankByte || highByte == layout::BlankByte || units == layout::BlankByte)
        return std::nullopt;
    const double low = numberValue(bandText(lowByte, units >> 4));
    const double high = numberValue(bandText(highByte, units & 0x0F));
    // An edge that a 16-bit number cannot hold counts like a missing band.
    const bool fits =
        low >= -LargestEdge - 1 && low <= LargestEdge && high >= -LargestEdge - 1 && high <= LargestEdge;
    // A reversed or equal pair also counts as no band. For example, low 485 with high 400 returns
    // nothing.
    if (!fits || !(low < high))
        return std::nullopt;
    return BandEdges{static_cast<int>(low), static_cast<int>(high)};
}

std::array<std::uint8_t, layout::BandBytes> RadioMemoryView::bandBytes() const {
    return {byte(layout::BandLowTensAddress), byte(layout::BandHighTensAddress),
            byte(layout::BandUnitsAddress)};
}

std::optional<int> RadioMemoryView::squelchLevel() const {
    // The byte is unsigned, so only the upper bound needs checking.
    const int value = byte(layout::SquelchAddress);
    return value < layout::SquelchLevels ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> RadioMemoryView::timeOutTimerSteps() const {
    const int value = byte(layout::TimeOutTimerAddress);
    return value < layout::TimeOutTimerSteps ? std::optional<int>(value) : std::nullopt;
}

std::optional<VoiceAnnounce> RadioMemoryView::voiceAnnounce() const {
    // Only the masked bits count, so other bits in the byte do not change the result.
    const int value = byte(layout::VoiceAnnounceAddress) & layout::VoiceAnnounceMask;
    return value <= static_cast<int>(VoiceAnnounce::English)
               ? std::optional(static_cast<VoiceAnnounce>(value))
               : std::nullopt;
}

std::uint8_t RadioMemoryView::oscillatorCode() const {
    return byte(layout::OscillatorAddress);
}

Oscillator RadioMemoryView::oscillator() const {
    // Integer division maps each block of OscillatorCodeStep codes to one Oscillator value. The
    // header lists the resulting ranges.
    return static_cast<Oscillator>(oscillatorCode() / layout::OscillatorCodeStep);
}

} // namespace r526
