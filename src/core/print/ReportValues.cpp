#include "core/print/ReportValues.h"

#include "core/app/StringTable.h"

namespace r526 {

namespace {

constexpr int OffText = 1085;
constexpr int ChineseText = 1122;
constexpr int EnglishText = 1121;
constexpr int SecondsPerTimerStep = 60;
constexpr std::uint8_t Osc13MCode = 0x55;

// An option byte below the limit counts as it is; any other value counts as the default.
int OptionValue(std::uint8_t byte, int limit, int fallback) {
    return byte < limit ? byte : fallback;
}

} // namespace

std::string SquelchValueText(const DataImage& image) {
    return std::to_string(OptionValue(image[SquelchAddress], 10, 4));
}

std::string TimeOutTimerValueText(const DataImage& image, bool chinese) {
    const int steps = OptionValue(image[TimeOutTimerAddress], 10, 3);
    if (steps == 0) {
        return std::string(Text(OffText, chinese));
    }
    return std::to_string(steps * SecondsPerTimerStep);
}

std::string VoiceAnnounceValueText(const DataImage& image, bool chinese) {
    switch (OptionValue(static_cast<std::uint8_t>(image[VoiceAnnounceAddress] & 0x03), 3, 0)) {
    case 1:
        return std::string(Text(ChineseText, chinese));
    case 2:
        return std::string(Text(EnglishText, chinese));
    default:
        return std::string(Text(OffText, chinese));
    }
}

std::string OscillatorValueText(const DataImage& image) {
    return image[OscillatorAddress] == Osc13MCode ? "13M" : "12.8M";
}

ReportValueTexts ReportValues(const DataImage& image, bool chinese) {
    return {SquelchValueText(image), TimeOutTimerValueText(image, chinese),
            VoiceAnnounceValueText(image, chinese), OscillatorValueText(image)};
}

} // namespace r526
