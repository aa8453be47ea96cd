/*
 * Turns a data image into what a viewer shows: the channel grid and five labelled settings.
 * ShownSettingAddresses lists the image address behind each setting in the same order as ShowImage
 * builds them.
 */
#include "core/image/ShownImage.h"

#include "core/app/SafeWriteTexts.h"
#include "core/app/StringTable.h"
#include "core/image/ImageOps.h"
#include "core/model/MemoryLayout.h"
#include "core/print/ReportValues.h"

namespace r526 {

// Keeps the text before the first '[' (all of it when there is none), then trims trailing dots and
// spaces, so "Squelch level... [SQL]" becomes "Squelch level".
std::string ShortLabel(std::string_view text) {
    std::string label(text.substr(0, text.find('[')));
    while (!label.empty() && (label.back() == '.' || label.back() == ' '))
        label.pop_back();
    return label;
}

ShownImage ShowImage(const DataImage& image, bool chinese) {
    AppState state;
    state.chinese = chinese;
    state.image = image;
    // Runs before the grid and the band row are taken, because both read the prepared state.
    bandFromImage(state);
    ShownImage shown;
    shown.grid = refreshChannelGrid(state);
    const ReportValueTexts options = reportValues(image, chinese);
    const auto setting = [chinese](TextId label, const std::string& value) {
        return ShownSetting{ShortLabel(textOf(label, chinese)), value};
    };
    // The band row has its own caption and joins the edges as "low-high", e.g. 136 and 174 give
    // "136-174".
    shown.settings = {
        setting(TextId::SquelchLevelLabel, options.squelch),
        setting(TextId::TimeOutTimerLabel, options.timeOut),
        setting(TextId::VoiceAnnounceLabel, options.voice),
        setting(TextId::OscillatorSelectCaption, options.oscillator),
        {std::string(safeWriteText(SafeWriteTextId::BandLabel, chinese)),
         std::to_string(state.bandLowMHz) + "-" + std::to_string(state.bandHighMHz)},
    };
    return shown;
}

std::vector<int> ShownSettingAddresses() {
    return {layout::SquelchAddress, layout::TimeOutTimerAddress, layout::VoiceAnnounceAddress,
            layout::OscillatorAddress, layout::BandLowTensAddress};
}

} // namespace r526
