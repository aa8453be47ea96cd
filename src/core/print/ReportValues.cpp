/*
 * Turns the four option bytes of the image into the texts the printed report shows. Each function
 * builds its own short-lived view on the image. A byte out of range yields a fixed fallback text,
 * never an empty string. reportValues gathers them in the order drawOptions prints them.
 */
#include "core/print/ReportValues.h"

#include "core/model/RadioMemoryView.h"
#include "core/text/StringTable.h"

namespace r526 {

namespace {
// What the report shows for an option byte out of range.
constexpr int FallbackSquelchLevel = 4;
constexpr int FallbackTimeOutTimerSteps = 3;

} // namespace

std::string squelchValueText(const DataImage& image) {
    // An out-of-range squelch byte prints as "4".
    return std::to_string(RadioMemoryView(image).squelchLevel().value_or(FallbackSquelchLevel));
}

std::string timeOutTimerValueText(const DataImage& image, Language language) {
    // Zero steps prints the localised Off word. Any other count prints seconds, so a fallback of 3
    // prints "180".
    const int steps = RadioMemoryView(image).timeOutTimerSteps().value_or(FallbackTimeOutTimerSteps);
    if (steps == 0) {
        return std::string(r526::text(TextId::Off, language));
    }
    return std::to_string(steps * layout::TimeOutTimerSecondsPerStep);
}

std::string voiceAnnounceValueText(const DataImage& image, Language language) {
    // A byte the view cannot read falls back to Off, the same as a stored Off.
    switch (RadioMemoryView(image).voiceAnnounce().value_or(VoiceAnnounce::Off)) {
    case VoiceAnnounce::Chinese:
        return std::string(r526::text(TextId::Chinese, language));
    case VoiceAnnounce::English:
        return std::string(r526::text(TextId::English, language));
    case VoiceAnnounce::Off:
        break;
    }
    return std::string(r526::text(TextId::Off, language));
}

std::string oscillatorValueText(const DataImage& image) {
    // The report knows two crystals: exactly the 13 MHz code, or else 12.8 MHz.
    const bool is13M = RadioMemoryView(image).oscillatorCode() ==
                       static_cast<int>(Oscillator::M13) * layout::OscillatorCodeStep;
    return is13M ? "13M" : "12.8M";
}

ReportValueTexts reportValues(const DataImage& image, Language language) {
    // The member order here must match ReportValueTexts: squelch, time-out, voice, oscillator.
    return {squelchValueText(image), timeOutTimerValueText(image, language),
            voiceAnnounceValueText(image, language), oscillatorValueText(image)};
}

} // namespace r526
