/*
 * Renders an image the way the program displays it: the channel grid cells plus five settings as
 * label and value texts. Comparisons work on these texts instead of raw bytes.
 * shownSettingAddresses returns the byte of each setting in the same order, and compareImages
 * relies on that index match.
 */
#include "core/link/ShownImage.h"

#include "core/image/MemoryLayout.h"
#include "core/model/RadioMemoryView.h"
#include "core/print/ReportValues.h"
#include "core/text/Catalogue.h"
#include "core/text/StringTable.h"

namespace r526 {

// The label is cut at the first '[', and trailing dots and spaces are then trimmed, so "TX
// Freq[MHz]" becomes "TX Freq" and a text without '[' stays whole before trimming.
std::string shortLabel(std::string_view text) {
    std::string label(text.substr(0, text.find('[')));
    while (!label.empty() && (label.back() == '.' || label.back() == ' '))
        label.pop_back();
    return label;
}

ShownImage showImage(const DataImage& image, Language language) {
    // An image without a readable band shows the values of a default BandEdges.
    const BandEdges band = RadioMemoryView(image).band().value_or(BandEdges{});
    ShownImage shown;
    shown.grid = channelGridCells(image, language);
    const ReportValueTexts options = reportValues(image, language);
    const auto setting = [language](TextId label, const std::string& value) {
        return ShownSetting{shortLabel(r526::text(label, language)), value};
    };
    // This order must match shownSettingAddresses, because compareImages indexes both lists by the
    // same position.
    shown.settings = {
        setting(TextId::SquelchLevelLabel, options.squelch),
        setting(TextId::TimeOutTimerLabel, options.timeOut),
        setting(TextId::VoiceAnnounceLabel, options.voice),
        setting(TextId::OscillatorSelectCaption, options.oscillator),
        {std::string(r526::text(Text::SafeWriteBandLabel, language)),
         std::to_string(band.lowMHz) + "-" + std::to_string(band.highMHz)},
    };
    return shown;
}

std::vector<int> shownSettingAddresses() {
    return {layout::SquelchAddress, layout::TimeOutTimerAddress, layout::VoiceAnnounceAddress,
            layout::OscillatorAddress, layout::BandLowTensAddress};
}

} // namespace r526
