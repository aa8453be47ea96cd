#pragma once

#include "core/app/AppState.h"
#include "core/csv/ChannelCsv.h"
#include "core/model/BandEdges.h"
#include "core/model/ChannelGrid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace r526::web {

// The page's working state and its edits: the image, its saved copy, its file name and the
// interface language, changed only the way the desktop program's windows change them (the same
// core calls in the same order), so that both editions make the same bytes of the same edits.
class WebEditor {
  public:
    // The band dialog's limits for the edges.
    static constexpr int LowestBandEdge = 50;
    static constexpr int HighestBandEdge = 500;
    // The access code that opens the band dialog.
    static constexpr std::string_view AccessCode = "4061937";

    WebEditor();

    Language language() const { return state_.language; }
    void setLanguage(Language language);

    // File > New: a freshly programmed radio in the current band, saved copy unchanged.
    void newImage();
    // Opens a data file's bytes; false (nothing changed) when they are no data file.
    bool open(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // The bytes of the data file holding the image.
    std::vector<std::uint8_t> fileBytes() const;
    // The image was saved under this name.
    void saved(const std::string& name);
    // Takes an image read from a radio (or a backup): it counts as modified until it is saved.
    void adoptImage(const DataImage& image);

    std::string title() const;
    bool modified() const;
    const DataImage& image() const { return state_.image; }
    BandEdges band() const { return {state_.bandLowMHz, state_.bandHighMHz}; }

    // The channel grid's 17 x 7 texts and the free area as the desktop shows them after the last
    // change. refresh() normalises the channels first, as opening a file or pasting does.
    ChannelCells cells() const;
    ChannelCells refresh();
    int freeArea() const;

    // The column a click or Enter on (row, col) edits: a blank channel only takes a receive
    // frequency; an encode tone needs a transmit frequency.
    int editableColumn(int row, int col) const;
    // Commits a typed frequency in column 1 (receive) or 2 (transmit); true when it lay outside
    // the band and was replaced by an edge ("Frequency is out of range.").
    bool commitFrequency(int row, int col, const std::string& typed);
    // Commits a tone typed or chosen in column 3 (decode) or 4 (encode).
    void commitTone(int row, int col, const std::string& text);
    void setPower(int row, bool high);
    void setBandwidth(int row, bool wide);
    // The tone list's entries in the interface language.
    std::vector<std::string> toneList() const;

    // Optional features as list indexes (the stored value; the default when it is out of range).
    int squelchLevel() const;
    int timeOutTimerSteps() const;
    int voiceAnnounce() const;
    int oscillator() const;
    void setSquelchLevel(int level);
    void setTimeOutTimerSteps(int steps);
    void setVoiceAnnounce(int voice);
    void setOscillator(int oscillator);
    // The option values as the printed report words them.
    std::vector<std::string> reportValues() const;

    bool accessCodeAccepted(const std::string& code) const { return code == AccessCode; }
    // The band dialog's corrections of the edges typed, as it applies them at OK.
    static BandEdges correctedBand(int lowMHz, int highMHz);
    // Changes the band and clears all data (after "All data will be cleared." was confirmed).
    void changeBand(BandEdges band);

    // The programmed channels from first to last as CSV text.
    std::string channelsCsv(int first, int last) const;
    // All channels as CSV text.
    std::string allChannelsCsv() const;
    ChannelCsvImport readChannelList(const std::string& text) const;
    // Replaces every channel by the list's (an import).
    void replaceChannels(const ChannelCsvImport& list);
    // Puts the list's channels at `at` onwards, keeping their spacing, after clearing that span.
    void pasteChannels(const ChannelCsvImport& list, int at);
    // The programmed channels from first to last.
    std::vector<int> programmedIn(int first, int last) const;
    void clearChannels(const std::vector<int>& channels);

  private:
    AppState state_;
};

} // namespace r526::web
