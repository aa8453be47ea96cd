/*
 * Writes the encoded frequency's four bytes into channel bytes 0–3 and 4–7, and the flags into
 * byte 12.
 */
#include "ChannelFixture.h"

#include "core/codec/FrequencyCodec.h"

void programChannel(r526::DataImage& image, int channel, std::string_view frequency, std::uint8_t flags) {
    const auto bytes = r526::encodeFrequency(frequency);
    for (int i = 0; i < 4; ++i) {
        image.at(channel, i) = bytes[static_cast<std::size_t>(i)];
        image.at(channel, 4 + i) = bytes[static_cast<std::size_t>(i)];
    }
    image.at(channel, 12) = flags;
}
