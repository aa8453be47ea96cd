/*
 * Keeps one AppState and applies each page action to it through the same core functions the
 * desktop windows use. File actions replace or record the image, single-cell edits write into it
 * through RadioMemory, and the edits that change several channels at once refresh the grid
 * afterwards. Reads go through RadioMemoryView and writes through RadioMemory, both over
 * state_.image. Option setters clamp their index into the core's range before writing, so the page
 * may pass any integer.
 */
#include "web/WebEditor.h"

#include "core/app/ImageOps.h"
#include "core/app/MainTitle.h"
#include "core/codec/FrequencyCodec.h"
#include "core/codec/ToneCodec.h"
#include "core/files/DataFile.h"
#include "core/model/FrequencyEntry.h"
#include "core/model/RadioMemory.h"
#include "core/print/ReportValues.h"

#include <algorithm>
#include <stdexcept>

namespace r526::web {

namespace {
// What the optional features window shows for an out-of-range byte.
constexpr int SquelchDefault = 2;
constexpr int TimerDefault = 3;
} // namespace

WebEditor::WebEditor() {
    // The first image is kept as the saved copy, so a new editor starts unmodified.
    fillNewImage(state_);
    keepSavedImage(state_);
}

void WebEditor::setLanguage(Language language) {
    state_.language = language;
}

void WebEditor::newImage() {
    // Unlike the constructor, this leaves the saved copy and the file name alone.
    fillNewImage(state_);
}

bool WebEditor::open(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    DataImage image;
    try {
        // Parsing into a local first means a file that throws leaves the current image, band and
        // name untouched.
        image = parseDataFile(bytes);
    } catch (const std::exception&) {
        return false;
    }
    state_.image = image;
    // The band is read from the opened image before the grid is refreshed, and the saved copy is
    // taken after the refresh, so the normalisation is part of what was opened rather than an
    // edit.
    bandFromImage(state_);
    refreshChannelGrid(state_);
    keepSavedImage(state_);
    state_.fileName = name;
    return true;
}

std::vector<std::uint8_t> WebEditor::fileBytes() const {
    return buildDataFile(state_.image);
}

void WebEditor::saved(const std::string& name) {
    keepSavedImage(state_);
    state_.fileName = name;
}

void WebEditor::adoptImage(const DataImage& image) {
    state_.image = image;
    bandFromImage(state_);
    // No saved copy is taken here, which is what keeps the adopted image counted as modified.
    refreshChannelGrid(state_);
}

std::string WebEditor::title() const {
    return mainTitle(state_);
}

bool WebEditor::modified() const {
    return imageModified(state_);
}

ChannelCells WebEditor::cells() const {
    return channelGridCells(state_.image, state_.language);
}

ChannelCells WebEditor::refresh() {
    return refreshChannelGrid(state_);
}

int WebEditor::freeArea() const {
    return updateFreeArea(state_.image);
}

int WebEditor::editableColumn(int row, int col) const {
    const Channel channel = RadioMemoryView(state_.image).channel(row);
    // Any column clicked on a blank channel edits column 1, the receive frequency.
    if (!channel.present())
        return 1;
    // Example: column 4 on a channel with no transmit frequency returns 2, sending the edit to the
    // transmit frequency instead.
    if (col == 4 && !channel.transmit)
        return 2;
    return col;
}

bool WebEditor::commitFrequency(int row, int col, const std::string& typed) {
    // The typed text is checked against the current band; an entry with empty text means the field
    // was cleared.
    const FrequencyEntry entry = checkTypedFrequency(typed, band());
    RadioMemory memory(state_.image);
    // Clearing column 1 removes the whole channel; clearing column 2 removes only its transmit
    // frequency. An out-of-range flag is still returned.
    if (entry.text.empty()) {
        if (col == 1)
            memory.clearChannel(row);
        else
            memory.clearTransmitFrequency(row);
        return entry.outOfRange;
    }
    // An out-of-range entry still carries text, the edge it was moved to, so it is written as well
    // as reported.
    const TenHertz value = frequencyValue(entry.text);
    if (col == 1) {
        const bool created = !memory.channel(row).present();
        memory.setReceiveFrequency(row, value);
        // A blank channel is created transmitting on its receive frequency.
        if (created)
            memory.setTransmitFrequency(row, value);
    } else {
        memory.setTransmitFrequency(row, value);
    }
    return entry.outOfRange;
}

void WebEditor::commitTone(int row, int col, const std::string& text) {
    RadioMemory memory(state_.image);
    // The tone text is read in the interface language, the language the tone list is worded in.
    const Tone tone = Tone::fromText(text, state_.language);
    if (col == 3)
        memory.setDecodeTone(row, tone);
    else
        memory.setEncodeTone(row, tone);
}

void WebEditor::setPower(int row, bool high) {
    RadioMemory(state_.image).setPower(row, high ? Power::High : Power::Low);
}

void WebEditor::setBandwidth(int row, bool wide) {
    RadioMemory(state_.image).setBandwidth(row, wide ? Bandwidth::Wide : Bandwidth::Narrow);
}

std::vector<std::string> WebEditor::toneList() const {
    return buildToneList(state_.language);
}

int WebEditor::squelchLevel() const {
    return RadioMemoryView(state_.image).squelchLevel().value_or(SquelchDefault);
}

int WebEditor::timeOutTimerSteps() const {
    return RadioMemoryView(state_.image).timeOutTimerSteps().value_or(TimerDefault);
}

int WebEditor::voiceAnnounce() const {
    return static_cast<int>(RadioMemoryView(state_.image).voiceAnnounce().value_or(VoiceAnnounce::Off));
}

int WebEditor::oscillator() const {
    return static_cast<int>(RadioMemoryView(state_.image).oscillator());
}

void WebEditor::setSquelchLevel(int level) {
    // Example: a level of -1 is stored as 0, and one at or above SquelchLevels as SquelchLevels -
    // 1.
    RadioMemory(state_.image).setSquelchLevel(std::clamp(level, 0, layout::SquelchLevels - 1));
}

void WebEditor::setTimeOutTimerSteps(int steps) {
    RadioMemory(state_.image).setTimeOutTimerSteps(std::clamp(steps, 0, layout::TimeOutTimerSteps - 1));
}

void WebEditor::setVoiceAnnounce(int voice) {
    // Voice indexes are clamped to 0 through 2 and oscillator indexes to 0 through 3 before the
    // cast, so the cast never sees another value.
    RadioMemory(state_.image).setVoiceAnnounce(static_cast<VoiceAnnounce>(std::clamp(voice, 0, 2)));
}

void WebEditor::setOscillator(int oscillator) {
    RadioMemory(state_.image).setOscillator(static_cast<Oscillator>(std::clamp(oscillator, 0, 3)));
}

std::vector<std::string> WebEditor::reportValues() const {
    const ReportValueTexts values = r526::reportValues(state_.image, state_.language);
    // The four texts are returned as squelch, time-out, voice and oscillator, in that order.
    return {values.squelch, values.timeOut, values.voice, values.oscillator};
}

BandEdges WebEditor::correctedBand(int lowMHz, int highMHz) {
    int low = lowMHz;
    int high = highMHz;
    // Leaving the upper edge, then the lower one, as the dialog does when OK finds them crossed.
    if (high > HighestBandEdge || low >= high)
        high = HighestBandEdge;
    // Example: 600 and 100 give high 500 by the first test and keep low 100, giving 100 to 500;
    // 400 and 300 are crossed, so high becomes 500 and the result is 400 to 500.
    if (low < LowestBandEdge || high <= low)
        low = LowestBandEdge;
    return {low, high};
}

void WebEditor::changeBand(BandEdges band) {
    state_.bandLowMHz = static_cast<std::int16_t>(band.lowMHz);
    state_.bandHighMHz = static_cast<std::int16_t>(band.highMHz);
    // A new image is filled after the edges change, so it is laid out for the new band and every
    // channel is discarded.
    fillNewImage(state_);
}

std::string WebEditor::channelsCsv(int first, int last) const {
    std::vector<NumberedChannel> channels = programmedChannels(state_.image);
    // Keeps channels numbered first to last inclusive; a range outside the memory simply matches
    // nothing.
    std::erase_if(channels, [first, last](const NumberedChannel& numbered) {
        return numbered.number < first || numbered.number > last;
    });
    return channelsToCsv(channels);
}

std::string WebEditor::allChannelsCsv() const {
    return channelsToCsv(programmedChannels(state_.image));
}

ChannelCsvImport WebEditor::readChannelList(const std::string& text) const {
    // Parsing checks frequencies against the current band and reads tones in the interface
    // language; it changes nothing in the image.
    return channelsFromCsv(text, band(), state_.language);
}

void WebEditor::replaceChannels(const ChannelCsvImport& list) {
    // The grid refresh normalises the replaced channels as opening a file does.
    r526::replaceChannels(state_.image, list.channels);
    refreshChannelGrid(state_);
}

void WebEditor::pasteChannels(const ChannelCsvImport& list, int at) {
    if (list.channels.empty())
        return;
    // The span comes from the list's first and last entries. Example: channels 3, 5 and 8 pasted
    // at 10 land at 10, 12 and 15, and 10 through 15 are cleared first.
    const int lowest = list.channels.front().number;
    const int last = at + list.channels.back().number - lowest;
    // The whole span is checked against 1 to ChannelCount before anything is written, so a paste
    // that does not fit throws and leaves the image as it was.
    if (at < 1 || last > RadioMemoryView::ChannelCount)
        throw std::out_of_range("the pasted channels do not fit");
    RadioMemory memory(state_.image);
    // Clearing the span first leaves the gaps between the pasted channels blank.
    for (int n = at; n <= last; ++n)
        memory.clearChannel(n);
    for (const NumberedChannel& numbered : list.channels)
        memory.setChannel(at + numbered.number - lowest, numbered.channel);
    refreshChannelGrid(state_);
}

std::vector<int> WebEditor::programmedIn(int first, int last) const {
    const RadioMemoryView memory(state_.image);
    std::vector<int> programmed;
    // The range is cut back to 1 to ChannelCount; a first above last yields an empty list.
    for (int n = std::max(first, 1); n <= std::min(last, RadioMemoryView::ChannelCount); ++n) {
        if (memory.channel(n).present())
            programmed.push_back(n);
    }
    return programmed;
}

void WebEditor::clearChannels(const std::vector<int>& channels) {
    RadioMemory memory(state_.image);
    // Numbers are cleared as given, and the grid is refreshed once after all of them.
    for (int n : channels)
        memory.clearChannel(n);
    refreshChannelGrid(state_);
}

} // namespace r526::web
