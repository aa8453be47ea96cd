#include "core/print/ReportValues.h"

#include "core/app/StringTable.h"

namespace r526 {

namespace {

constexpr int SecondsPerTimerStep = 60;
constexpr std::uint8_t Osc13MCode = 0x55;

// An option byte below the limit counts as it is; any other value counts as the default.
int optionValue(std::uint8_t byte, int limit, int fallback) {
    return byte < limit ? byte : fallback;
}

} // namespace

std::string squelchValueText(const DataImage& image) {
    return std::to_string(optionValue(image[SquelchAddress], 10, 4));
}

std::string timeOutTimerValueText(const DataImage& image, bool chinese) {
    const int steps = optionValue(image[TimeOutTimerAddress], 10, 3);
    if (steps == 0) {
        return std::string(textOf(TextId::Off, chinese));
    }
    return std::to_string(steps * SecondsPerTimerStep);
}

std::string voiceAnnounceValueText(const DataImage& image, bool chinese) {
    switch (optionValue(static_cast<std::uint8_t>(image[VoiceAnnounceAddress] & 0x03), 3, 0)) {
    case 1:
        return std::string(textOf(TextId::Chinese, chinese));
    case 2:
        return std::string(textOf(TextId::English, chinese));
    default:
        return std::string(textOf(TextId::Off, chinese));
    }
}

std::string oscillatorValueText(const DataImage& image) {
    return image[OscillatorAddress] == Osc13MCode ? "13M" : "12.8M";
}

ReportValueTexts reportValues(const DataImage& image, bool chinese) {
    return {squelchValueText(image), timeOutTimerValueText(image, chinese),
            voiceAnnounceValueText(image, chinese), oscillatorValueText(image)};
}

} // namespace r526
