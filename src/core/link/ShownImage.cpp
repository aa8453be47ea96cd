#include "core/link/ShownImage.h"

#include "core/image/MemoryLayout.h"
#include "core/link/SafeWriteTexts.h"
#include "core/model/RadioMemoryView.h"
#include "core/print/ReportValues.h"
#include "core/text/StringTable.h"

namespace r526 {

std::string ShortLabel(std::string_view text) {
    std::string label(text.substr(0, text.find('[')));
    while (!label.empty() && (label.back() == '.' || label.back() == ' '))
        label.pop_back();
    return label;
}

ShownImage ShowImage(const DataImage& image, bool chinese) {
    const BandEdges band = RadioMemoryView(image).band().value_or(BandEdges{});
    ShownImage shown;
    shown.grid = channelGridCells(image, chinese);
    const ReportValueTexts options = reportValues(image, chinese);
    const auto setting = [chinese](TextId label, const std::string& value) {
        return ShownSetting{ShortLabel(textOf(label, chinese)), value};
    };
    shown.settings = {
        setting(TextId::SquelchLevelLabel, options.squelch),
        setting(TextId::TimeOutTimerLabel, options.timeOut),
        setting(TextId::VoiceAnnounceLabel, options.voice),
        setting(TextId::OscillatorSelectCaption, options.oscillator),
        {std::string(safeWriteText(SafeWriteTextId::BandLabel, chinese)),
         std::to_string(band.lowMHz) + "-" + std::to_string(band.highMHz)},
    };
    return shown;
}

std::vector<int> ShownSettingAddresses() {
    return {layout::SquelchAddress, layout::TimeOutTimerAddress, layout::VoiceAnnounceAddress,
            layout::OscillatorAddress, layout::BandLowTensAddress};
}

} // namespace r526
