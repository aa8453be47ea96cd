#pragma once

#include "core/text/Language.h"

#include "core/codec/Tone.h"
#include "core/image/DataImage.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

// Tone text of a channel side ("Dec" for the decode tone, anything else for the encode tone;
// channel 1-16) in the given language.
std::string readChannelTone(const DataImage& image, int channel, std::string_view side, Language language);

// The two stored bytes of a tone text; bits of the previous high byte that are not part of the
// tone are carried over.
ToneBytes encodeTone(std::string_view text, std::uint8_t previousHigh, Language language);

// Every choice of the tone lists: entry 0 means no tone (in the given language), then the QT
// tones and the DQT codes; 265 entries.
std::vector<std::string> buildToneList(Language language);

} // namespace r526
