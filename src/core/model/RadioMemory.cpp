/*
 * Writes channels, band edges and options into an image through RadioMemory's byte accessors. A
 * channel lives in a row found by rowAddress plus one bit in the presence bitmap, and setChannel,
 * setReceiveFrequency and clearChannel update both. fillNew builds a fresh image from blank bytes,
 * factory data and a band.
 */
#include "core/model/RadioMemory.h"

#include <algorithm>

namespace r526 {

namespace {

// Hundreds and tens of an edge as one packed BCD byte: (edge div 10) written in decimal, read as hex.
std::uint8_t hundredsAndTens(int edge) {
    // Example: 470 gives tens 47, then 4 × 16 + 7 = 0x47; 136 gives 13 and 0x13.
    const int tens = edge / 10;
    return static_cast<std::uint8_t>((tens / 10) * 16 + tens % 10);
}

} // namespace

void RadioMemory::fill(int address, int count, std::uint8_t value) {
    for (int i = 0; i < count; ++i)
        setByte(address + i, value);
}

void RadioMemory::writeFrequency(int address, TenHertz value) {
    const auto field = encodeFrequencyValue(value);
    for (int i = 0; i < layout::FrequencyFieldBytes; ++i)
        setByte(address + i, field[static_cast<std::size_t>(i)]);
}

void RadioMemory::writeTone(int address, const Tone& tone) {
    // The current high byte is passed to Tone::bytes, so the new pair is built from what that byte
    // already holds.
    const ToneBytes bytes = tone.bytes(byte(address + 1));
    setByte(address, bytes.low);
    setByte(address + 1, bytes.high);
}

void RadioMemory::setFlag(int n, std::uint8_t bit, bool on) {
    const int address = rowAddress(n) + layout::FlagsByte;
    // Read-modify-write: only the given bit changes; the other bits of the flags byte stay.
    setByte(address, static_cast<std::uint8_t>(on ? (byte(address) | bit) : (byte(address) & ~bit)));
}

void RadioMemory::setChannel(int n, const Channel& channel) {
    // No receive frequency means an empty channel: the row is blanked and its presence bit
    // dropped.
    if (!channel.present()) {
        clearChannel(n);
        return;
    }
    // A channel being created gets a blank row first, so the flags byte starts blank before
    // setPower and setBandwidth change their bits.
    if (!receiveFrequency(n))
        eraseChannelRow(n);
    const int address = rowAddress(n);
    setPresenceBit(n, true);
    writeFrequency(address + layout::RxFrequencyField, *channel.receive);
    writeTone(address + layout::DecodeToneField, channel.decode);
    if (channel.transmit) {
        writeFrequency(address + layout::TxFrequencyField, *channel.transmit);
        writeTone(address + layout::EncodeToneField, channel.encode);
    } else {
        // Receive only: the transmit field and encode tone are blanked, not kept.
        clearTransmitFrequency(n);
    }
    setPower(n, channel.power);
    setBandwidth(n, channel.bandwidth);
}

void RadioMemory::clearChannel(int n) {
    eraseChannelRow(n);
    setPresenceBit(n, false);
}

void RadioMemory::eraseChannelRow(int n) {
    fill(rowAddress(n), layout::ChannelRowBytes, layout::BlankByte);
}

void RadioMemory::setReceiveFrequency(int n, TenHertz value) {
    // Checked before the presence bit and frequency are written, since those writes make the
    // channel exist.
    const bool created = !receiveFrequency(n);
    const int address = rowAddress(n);
    setPresenceBit(n, true);
    writeFrequency(address + layout::RxFrequencyField, value);
    // A new channel also gets its receive frequency as transmit, so it starts simplex; later
    // receive changes leave transmit alone.
    if (created)
        writeFrequency(address + layout::TxFrequencyField, value);
}

void RadioMemory::setTransmitFrequency(int n, TenHertz value) {
    writeFrequency(rowAddress(n) + layout::TxFrequencyField, value);
}

void RadioMemory::clearTransmitFrequency(int n) {
    const int address = rowAddress(n);
    fill(address + layout::TxFrequencyField, layout::FrequencyFieldBytes, layout::BlankByte);
    // Both encode tone bytes get NoToneByte.
    fill(address + layout::EncodeToneField, 2, layout::NoToneByte);
}

void RadioMemory::setDecodeTone(int n, const Tone& tone) {
    writeTone(rowAddress(n) + layout::DecodeToneField, tone);
}

void RadioMemory::setEncodeTone(int n, const Tone& tone) {
    writeTone(rowAddress(n) + layout::EncodeToneField, tone);
}

void RadioMemory::setPower(int n, Power power) {
    setFlag(n, layout::PowerHighBit, power == Power::High);
}

void RadioMemory::setBandwidth(int n, Bandwidth bandwidth) {
    setFlag(n, layout::WideBit, bandwidth == Bandwidth::Wide);
}

void RadioMemory::setPresenceBit(int n, bool on) {
    rowAddress(n);
    // Eight channels per bitmap byte, channel 1 in bit 0: channel 10 lands in byte PresenceAddress
    // + 1, bit 0x02.
    const int address = layout::PresenceAddress + (n - 1) / 8;
    const auto bit = static_cast<std::uint8_t>(1u << ((n - 1) % 8));
    setByte(address, static_cast<std::uint8_t>(on ? (byte(address) | bit) : (byte(address) & ~bit)));
}

void RadioMemory::setBand(BandEdges band) {
    // Edges are clamped to 0..HighestBandEdgeMHz before packing.
    const int low = std::clamp(band.lowMHz, 0, layout::HighestBandEdgeMHz);
    const int high = std::clamp(band.highMHz, 0, layout::HighestBandEdgeMHz);
    // Example: 136-174 packs to 0x13, 0x17 and a units byte of 6 × 16 + 4 = 0x64.
    setBandBytes({hundredsAndTens(low), hundredsAndTens(high),
                  static_cast<std::uint8_t>((low % 10) * 16 + high % 10)});
}

void RadioMemory::setBandBytes(const std::array<std::uint8_t, layout::BandBytes>& bytes) {
    setByte(layout::BandLowTensAddress, bytes[0]);
    setByte(layout::BandHighTensAddress, bytes[1]);
    setByte(layout::BandUnitsAddress, bytes[2]);
}

void RadioMemory::setSquelchLevel(int level) {
    setByte(layout::SquelchAddress, static_cast<std::uint8_t>(level));
}

void RadioMemory::setTimeOutTimerSteps(int steps) {
    setByte(layout::TimeOutTimerAddress, static_cast<std::uint8_t>(steps));
}

void RadioMemory::setVoiceAnnounce(VoiceAnnounce voice) {
    setByte(layout::VoiceAnnounceAddress, static_cast<std::uint8_t>(voice));
}

void RadioMemory::setOscillator(Oscillator oscillator) {
    // E.g. M25_6 (2) stores 2 × OscillatorCodeStep.
    setByte(layout::OscillatorAddress,
            static_cast<std::uint8_t>(static_cast<int>(oscillator) * layout::OscillatorCodeStep));
}

void RadioMemory::fillNew(BandEdges band) {
    // Order matters: blank everything, clear the presence bitmap so no channel exists, lay the
    // factory bytes over the blank, and set the band last.
    image_->fill(layout::BlankByte);
    fill(layout::PresenceAddress, layout::PresenceBytes, 0x00);
    for (std::size_t i = 0; i < layout::ModelIdentifier.size(); ++i)
        setByte(layout::ModelIdentifierAddress + static_cast<int>(i), layout::ModelIdentifier[i]);
    for (std::size_t i = 0; i < layout::FactoryBlock.size(); ++i)
        setByte(layout::FactoryBlockAddress + static_cast<int>(i), layout::FactoryBlock[i]);
    // FactoryOptions is laid from SquelchAddress onward, covering the option bytes that follow it.
    for (std::size_t i = 0; i < layout::FactoryOptions.size(); ++i)
        setByte(layout::SquelchAddress + static_cast<int>(i), layout::FactoryOptions[i]);
    setBand(band);
}

} // namespace r526
