#pragma once

// Where everything lives in the radio's 1024-byte memory. Every address and field of the image is
// named here once; the rest of the program reads and writes the image through these names (mostly
// through RadioMemory).

#include <array>
#include <cstdint>

namespace r526::layout {

// The whole image: 64 rows of 16 bytes, addresses 0x000-0x3FF.
inline constexpr int ImageBytes = 1024;
inline constexpr int ImageRowBytes = 16;
inline constexpr int ImageRows = ImageBytes / ImageRowBytes;

// The bytes a clone transfer moves, in blocks of eight: 0x000-0x127 and 0x3B0-0x3FF. The bytes
// between stay in the radio.
inline constexpr int LastLowTransferredAddress = 0x127;
inline constexpr int FirstHighTransferredAddress = 0x3B0;

// Channels 1-16: channel n is image row n, sixteen bytes.
inline constexpr int ChannelCount = 16;
inline constexpr int ChannelRowBytes = 16;
inline constexpr int FirstChannelAddress = 0x010;
// The channel area as the free-area count sees it: sixteen rows of sixteen bytes.
inline constexpr int ChannelAreaBytes = ChannelCount * ChannelRowBytes;

// Byte offsets inside a channel row.
inline constexpr int RxFrequencyField = 0; // 4 bytes packed BCD, least significant pair first
inline constexpr int TxFrequencyField = 4; // same; FF FF FF FF for a receive-only channel
inline constexpr int FrequencyFieldBytes = 4;
inline constexpr int DecodeToneField = 8;  // low byte, then high byte
inline constexpr int EncodeToneField = 10; // low byte, then high byte
inline constexpr int FlagsByte = 12;
inline constexpr int FirstSpareByte = 13; // bytes 13-15 carry no known meaning

// Bits of the flags byte; the other bits are kept as they are.
inline constexpr std::uint8_t PowerHighBit = 0x01;
inline constexpr std::uint8_t WideBit = 0x02;

// High byte of a tone field: bit 5 marks a DCS code (clear: a CTCSS tone in tenths of a hertz),
// bit 7 an inverted DCS code, bit 0 the ninth bit of the DCS code. Bits 1-3 of a DCS high byte are
// carried over from the byte written before.
inline constexpr std::uint8_t DcsBit = 0x20;
inline constexpr std::uint8_t DcsInvertedBit = 0x80;
inline constexpr std::uint8_t DcsCodeHighBit = 0x01;
inline constexpr std::uint8_t DcsCarriedBits = 0x0E;
inline constexpr std::uint8_t NoToneByte = 0xFF;

// One presence bit per channel: channels 1-8 in bits 0-7 of the first byte, 9-16 in the second.
inline constexpr int PresenceAddress = 0x3D0;
inline constexpr int PresenceBytes = 2;

// Model identifier, four ASCII bytes.
inline constexpr int ModelIdentifierAddress = 0x3E0;
inline constexpr std::array<std::uint8_t, 4> ModelIdentifier{0x4A, 0x20, 0x34, 0x32}; // "J 42"
inline constexpr int UnusedBeforeBandAddress = 0x3E4;

// Band edges in whole MHz, packed BCD: the hundreds and tens of the lower and of the upper edge,
// then the units of both (lower edge in the high nibble).
inline constexpr int BandLowTensAddress = 0x3E5;
inline constexpr int BandHighTensAddress = 0x3E6;
inline constexpr int BandUnitsAddress = 0x3E7;
inline constexpr int BandBytes = 3;
inline constexpr int DefaultBandLowMHz = 400;
inline constexpr int DefaultBandHighMHz = 470;
inline constexpr int HighestBandEdgeMHz = 999;

// Eight bytes of unknown meaning with fixed contents in a new image.
inline constexpr int FactoryBlockAddress = 0x3E8;
inline constexpr std::array<std::uint8_t, 8> FactoryBlock{0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x47};

// Option bytes.
inline constexpr int SquelchAddress = 0x3F0;       // level 0-9
inline constexpr int TimeOutTimerAddress = 0x3F1;  // 0 off, n = n x 60 s, up to 9
inline constexpr int UnusedOptionAddress = 0x3F2;  // kept as it is
inline constexpr int VoiceAnnounceAddress = 0x3F3; // bits 0-1: 0 off, 1 Chinese, 2 English
inline constexpr int OscillatorAddress = 0x3F4;    // code = choice x 85
inline constexpr int SquelchLevels = 10;
inline constexpr int TimeOutTimerSteps = 10;
inline constexpr int TimeOutTimerSecondsPerStep = 60;
inline constexpr std::uint8_t VoiceAnnounceMask = 0x03;
inline constexpr int OscillatorCodeStep = 85;

// A new image: the option bytes 0x3F0-0x3F4 (squelch 2, time-out 180 s, 0x00, voice Chinese,
// oscillator 13 MHz), and what every byte without a value of its own holds.
inline constexpr std::array<std::uint8_t, 5> FactoryOptions{0x02, 0x03, 0x00, 0x01, 0x55};
inline constexpr std::uint8_t BlankByte = 0xFF;

inline constexpr int channelAddress(int channel) {
    return FirstChannelAddress + (channel - 1) * ChannelRowBytes;
}

} // namespace r526::layout
