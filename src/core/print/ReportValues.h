#pragma once

#include "core/text/Language.h"

// The option values as the printed report gives them, read straight from the image's option row.

#include "core/image/DataImage.h"

#include <string>

namespace r526 {

// Squelch level "0"-"9"; an out-of-range byte reads as level 4.
std::string squelchValueText(const DataImage& image);

// Time-out timer in seconds ("60"-"540") or "Off"; an out-of-range byte reads as 3 (180 s).
std::string timeOutTimerValueText(const DataImage& image, Language language);

// Voice announce "Off", "Chinese" or "English" from the two low bits; 3 reads as Off.
std::string voiceAnnounceValueText(const DataImage& image, Language language);

// "13M" for the oscillator code 0x55, "12.8M" for any other code.
std::string oscillatorValueText(const DataImage& image);

// The four values together, in the report's order.
struct ReportValueTexts {
    std::string squelch;
    std::string timeOut;
    std::string voice;
    std::string oscillator;
};

ReportValueTexts reportValues(const DataImage& image, Language language);

} // namespace r526
