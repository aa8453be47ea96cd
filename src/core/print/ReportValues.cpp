#include "core/print/ReportValues.h"

#include "core/app/StringTable.h"
#include "core/model/RadioMemoryView.h"

namespace r526 {

namespace {

constexpr int OffText = 1085;
constexpr int ChineseText = 1122;
constexpr int EnglishText = 1121;
// What the report shows for an option byte out of range.
constexpr int FallbackSquelchLevel = 4;
constexpr int FallbackTimeOutTimerSteps = 3;

} // namespace

std::string SquelchValueText(const DataImage& image) {
    return std::to_string(RadioMemoryView(image).squelchLevel().value_or(FallbackSquelchLevel));
}

std::string TimeOutTimerValueText(const DataImage& image, bool chinese) {
    const int steps = RadioMemoryView(image).timeOutTimerSteps().value_or(FallbackTimeOutTimerSteps);
    if (steps == 0) {
        return std::string(Text(OffText, chinese));
    }
    return std::to_string(steps * layout::TimeOutTimerSecondsPerStep);
}

std::string VoiceAnnounceValueText(const DataImage& image, bool chinese) {
    switch (RadioMemoryView(image).voiceAnnounce().value_or(VoiceAnnounce::Off)) {
    case VoiceAnnounce::Chinese:
        return std::string(Text(ChineseText, chinese));
    case VoiceAnnounce::English:
        return std::string(Text(EnglishText, chinese));
    case VoiceAnnounce::Off:
        break;
    }
    return std::string(Text(OffText, chinese));
}

std::string OscillatorValueText(const DataImage& image) {
    // The report knows two crystals: exactly the 13 MHz code, or else 12.8 MHz.
    const bool is13M = RadioMemoryView(image).oscillatorCode() ==
                       static_cast<int>(Oscillator::M13) * layout::OscillatorCodeStep;
    return is13M ? "13M" : "12.8M";
}

ReportValueTexts ReportValues(const DataImage& image, bool chinese) {
    return {SquelchValueText(image), TimeOutTimerValueText(image, chinese),
            VoiceAnnounceValueText(image, chinese), OscillatorValueText(image)};
}

} // namespace r526
