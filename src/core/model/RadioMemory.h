#pragma once

#include "core/model/RadioMemoryView.h"

namespace r526 {

// Typed reading and writing of the radio's memory. Each operation writes exactly the bytes the
// program's editors write for the same edit, and leaves every other byte as it is.
class RadioMemory : public RadioMemoryView {
  public:
    explicit RadioMemory(DataImage& image) : RadioMemoryView(image), image_(&image) {}

    // Stores a whole channel: an empty one is cleared; otherwise the presence bit is set, a row
    // that held no channel starts from 0xFF, and the flag bits and spare bytes that carry no known
    // meaning keep their values.
    void setChannel(int n, const Channel& channel);
    // Empties the channel: its row becomes 0xFF and its presence bit is cleared.
    void clearChannel(int n);
    // Sets the row to 0xFF without touching the presence bit (the grid's refill does so).
    void eraseChannelRow(int n);

    // The single edits of the channel editor. A receive frequency given to an empty channel
    // creates it, transmitting on the same frequency (the rest of its 0xFF row means no tones,
    // High, Wide).
    void setReceiveFrequency(int n, TenHertz value);
    void setTransmitFrequency(int n, TenHertz value);
    // Makes the channel receive-only: no transmit frequency and no encode tone.
    void clearTransmitFrequency(int n);
    void setDecodeTone(int n, const Tone& tone);
    void setEncodeTone(int n, const Tone& tone);
    void setPower(int n, Power power);
    void setBandwidth(int n, Bandwidth bandwidth);
    void setPresenceBit(int n, bool on);

    // Writes the band bytes; edges are kept within 0-999 MHz, the most three digits can hold.
    void setBand(BandEdges band);
    void setBandBytes(const std::array<std::uint8_t, layout::BandBytes>& bytes);

    // Options, stored as whole bytes (so a voice setting clears bits 2-7).
    void setSquelchLevel(int level);
    void setTimeOutTimerSteps(int steps);
    void setVoiceAnnounce(VoiceAnnounce voice);
    void setOscillator(Oscillator oscillator);

    // Resets the image to a freshly programmed radio with this band: no channels, factory options.
    void fillNew(BandEdges band);

  private:
    void setByte(int address, std::uint8_t value) { (*image_)[address] = value; }
    void fill(int address, int count, std::uint8_t value);
    void writeFrequency(int address, TenHertz value);
    void writeTone(int address, const Tone& tone);
    void setFlag(int n, std::uint8_t bit, bool on);

    DataImage* image_;
};

} // namespace r526
