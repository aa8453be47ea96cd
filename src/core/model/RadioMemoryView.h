#pragma once

#include "core/image/DataImage.h"
#include "core/image/MemoryLayout.h"
#include "core/model/BandEdges.h"
#include "core/model/Channel.h"
#include "core/model/OptionValues.h"

#include <array>
#include <cstdint>
#include <optional>

namespace r526 {

// Typed reading of the radio's memory: channels, band and options as values instead of bytes.
// Channels are numbered 1-16; another number throws std::out_of_range. The view keeps a pointer to
// the image, which must outlive it.
class RadioMemoryView {
  public:
    static constexpr int ChannelCount = layout::ChannelCount;

    explicit RadioMemoryView(const DataImage& image) : image_(&image) {}

    // The channel as the channel grid shows it: empty when the receive field holds no valid
    // frequency, and without transmit frequency and encode tone when the transmit field holds none.
    Channel channel(int n) const;
    std::optional<TenHertz> receiveFrequency(int n) const;
    std::optional<TenHertz> transmitFrequency(int n) const;
    Tone decodeTone(int n) const;
    Tone encodeTone(int n) const;
    Power power(int n) const;
    Bandwidth bandwidth(int n) const;
    bool presenceBit(int n) const;
    // The sixteen stored bytes of the channel's row.
    std::array<std::uint8_t, layout::ChannelRowBytes> channelBytes(int n) const;

    // The band the band bytes hold; nothing when they hold none (a 0xFF among them, an edge that
    // does not read as a number below 32768, or a lower edge not below the upper). Bytes outside
    // packed BCD read like a number literal: "4A0" gives 4, "1E2" gives 100.
    std::optional<BandEdges> band() const;
    std::array<std::uint8_t, layout::BandBytes> bandBytes() const;

    // Options; nothing when the stored byte is out of range (each window then shows its default).
    std::optional<int> squelchLevel() const;
    std::optional<int> timeOutTimerSteps() const; // 0 off, n = n x 60 s
    std::optional<VoiceAnnounce> voiceAnnounce() const;
    std::uint8_t oscillatorCode() const;
    Oscillator oscillator() const; // the code's range: 0-84, 85-169, 170-254, 255

  protected:
    static int rowAddress(int n);
    std::uint8_t byte(int address) const { return (*image_)[address]; }

  private:
    const DataImage* image_;
};

} // namespace r526
