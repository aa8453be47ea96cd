/*
 * Bridges the image's channel tone fields and the tone list to the text forms of Tone. The side
 * picks the decode or encode field, and encoding carries the unrelated bits of the previous high
 * byte over.
 */
#include "core/codec/ToneCodec.h"

#include "core/image/MemoryLayout.h"

namespace r526 {

std::string readChannelTone(const DataImage& image, int channel, std::string_view side, Language language) {
    const int field = side == "Dec" ? layout::DecodeToneField : layout::EncodeToneField;
    const int address = layout::channelAddress(channel) + field;
    return Tone::fromBytes({image[address], image[address + 1]}).text(language);
}

ToneBytes encodeTone(std::string_view text, std::uint8_t previousHigh, Language language) {
    return Tone::fromText(text, language).bytes(previousHigh);
}

std::vector<std::string> buildToneList(Language language) {
    std::vector<std::string> list;
    list.reserve(Tone::ListSize);
    for (int index = 0; index < Tone::ListSize; ++index)
        list.push_back(Tone::fromListIndex(index)->text(language));
    return list;
}

} // namespace r526
