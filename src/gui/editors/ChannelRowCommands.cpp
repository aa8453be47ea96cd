/*
 * Copies, pastes and clears whole channel rows of the image in the shared state, using the
 * clipboard as CSV text. Copy keeps only the channels inside the span and writes them out as CSV.
 * Paste parses the clipboard against the current band edges and checks that the shifted rows fit.
 * It asks before overwriting programmed channels, then edits a copy of the image and hands it to
 * the history as one named step. Clear asks before clearing only the programmed channels of the
 * span, and also changes the image only through a copy handed to ImageHistory::apply.
 */
#include "gui/editors/ChannelRowCommands.h"

#include "core/csv/ChannelCsv.h"
#include "core/model/RadioMemory.h"
#include "gui/app/MessageBox.h"
#include "gui/app/UiText.h"
#include "gui/editors/EditTexts.h"
#include "gui/editors/ImageHistory.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace r526::gui {

namespace {
const QString Title = QStringLiteral("R-526");

// Gives the heading, a blank line, then one line per entry; with no entries the heading stands
// alone. For example, heading "H" with lines {"a", "b"} gives "H\n\na\nb".
QString joinedLines(const QString& heading, const std::vector<std::string>& lines) {
    QString text = heading;
    if (!lines.empty())
        text += QStringLiteral("\n");
    for (const std::string& line : lines)
        text += QStringLiteral("\n") + QString::fromStdString(line);
    return text;
}
} // namespace

ChannelRowCommands::ChannelRowCommands(r526::AppState& state, ImageHistory& history, QWidget& parent)
    : state_(state), history_(history), parent_(parent) {}

void ChannelRowCommands::copy(ChannelSpan span) const {
    std::vector<r526::NumberedChannel> channels = r526::programmedChannels(state_.image);
    // Drops every channel numbered outside the span, with both ends inclusive.
    std::erase_if(channels, [span](const r526::NumberedChannel& numbered) {
        return numbered.number < span.first || numbered.number > span.last;
    });
    QGuiApplication::clipboard()->setText(QString::fromStdString(r526::channelsToCsv(channels)));
}

std::optional<ChannelSpan> ChannelRowCommands::paste(int at) {
    const Language language = state_.language;
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    const r526::BandEdges band{state_.bandLowMHz, state_.bandHighMHz};
    // The import is checked against the band edges in use now, so the same clipboard text can pass
    // or fail depending on the current band.
    const r526::ChannelCsvImport list = r526::channelsFromCsv(text, band, language);
    // A list with problems is refused as a whole: the problems are listed under the refusal
    // heading and the image is left untouched.
    if (!list.ok()) {
        MessageBox::show(&parent_, QMessageBox::Warning, Title,
                         joinedLines(uiText(Text::ChannelListPasteRefused, language), list.problems));
        return std::nullopt;
    }

    // Rows keep their distances from the first listed channel. For example, rows 3 and 5 pasted at
    // 10 give the span 10..12.
    const int lowest = list.channels.front().number;
    const ChannelSpan span{at, at + list.channels.back().number - lowest};
    // Only the far end needs checking, since span.first is `at` itself. For example, rows 3..5
    // pasted at 15 end at 17, past a 16-channel memory, and are refused.
    if (span.last > r526::RadioMemoryView::ChannelCount) {
        MessageBox::show(
            &parent_, QMessageBox::Warning, Title,
            uiText(Text::ChannelListPastePastLastChannel, language).arg(span.first).arg(span.last));
        return std::nullopt;
    }
    // Only programmed channels count as replaced, so pasting over empty rows asks nothing. The
    // question defaults to No.
    const std::vector<int> replaced = programmedIn(span);
    if (!replaced.empty()) {
        const QString question =
            uiText(Text::ChannelListPasteReplaceAsk, language).arg(spanText(span), numbersText(replaced));
        const auto answer = MessageBox::show(&parent_, QMessageBox::Question, Title, question,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return std::nullopt;
    }

    // Edits a copy, so the history still holds the image before the paste and any refusal above
    // leaves the state as it was.
    r526::DataImage image = state_.image;
    r526::RadioMemory memory(image);
    // The whole span is cleared first, so the gaps between pasted rows end up empty. For example,
    // row 4 is cleared when rows 3 and 5 are pasted at 3.
    for (int n = span.first; n <= span.last; ++n)
        memory.clearChannel(n);
    for (const r526::NumberedChannel& numbered : list.channels)
        memory.setChannel(at + numbered.number - lowest, numbered.channel);
    // Uses the default Normalised form; a result equal to the current image adds no step.
    history_.apply(image, editName(Text::EditPasteChannels));
    // The notes, which are remarks that did not stop the paste, are shown together with the
    // channel numbers the rows landed on.
    if (!list.notes.empty()) {
        std::vector<int> pasted;
        for (const r526::NumberedChannel& numbered : list.channels)
            pasted.push_back(at + numbered.number - lowest);
        inform(uiText(Text::ChannelListPasteDone, language).arg(numbersText(pasted)), list.notes);
    }
    return span;
}

// Returns false without asking when the span holds no programmed channel. Only programmed channels
// are cleared.
bool ChannelRowCommands::clear(ChannelSpan span) {
    const std::vector<int> programmed = programmedIn(span);
    if (programmed.empty())
        return false;
    const auto answer =
        MessageBox::show(&parent_, QMessageBox::Question, Title,
                         uiText(Text::ChannelListClearAsk, state_.language).arg(numbersText(programmed)),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    r526::DataImage image = state_.image;
    r526::RadioMemory memory(image);
    for (int n : programmed)
        memory.clearChannel(n);
    history_.apply(image, editName(Text::EditClearChannels));
    return true;
}

// Sorts and removes duplicates, then groups consecutive numbers into runs. For example, {9, 3, 5,
// 4, 1, 3} gives "1, 3-5, 9", and an empty list gives an empty string.
QString ChannelRowCommands::numbersText(const std::vector<int>& numbers) {
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QStringList runs;
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t end = i;
        // Extends the run while each next number is exactly one more than the last.
        while (end + 1 < sorted.size() && sorted[end + 1] == sorted[end] + 1)
            ++end;
        runs << (end == i ? QString::number(sorted[i])
                          : QStringLiteral("%1-%2").arg(sorted[i]).arg(sorted[end]));
        i = end + 1;
    }
    return runs.join(QStringLiteral(", "));
}

// Lists every number from first to last, so 10..12 gives "10-12". A span with last below first
// gives an empty string.
QString ChannelRowCommands::spanText(ChannelSpan span) {
    std::vector<int> numbers;
    for (int n = span.first; n <= span.last; ++n)
        numbers.push_back(n);
    return numbersText(numbers);
}

// Reads the image as it is now, so it reflects every edit already applied.
std::vector<int> ChannelRowCommands::programmedIn(ChannelSpan span) const {
    const r526::RadioMemoryView memory(state_.image);
    std::vector<int> programmed;
    for (int n = span.first; n <= span.last; ++n) {
        if (memory.channel(n).present())
            programmed.push_back(n);
    }
    return programmed;
}

// Lays out the heading, a blank line, the notes heading, a blank line, then the notes one per
// line.
void ChannelRowCommands::inform(const QString& heading, const std::vector<std::string>& lines) const {
    const QString notes = uiText(Text::ChannelListNotesHeading, state_.language);
    MessageBox::show(&parent_, QMessageBox::Information, Title,
                     heading + QStringLiteral("\n\n") + joinedLines(notes, lines));
}

} // namespace r526::gui
