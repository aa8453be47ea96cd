/*
 * Prints a data file, opened as the program shows it, either as aligned text or as one JSON object
 * on the output stream. runShow picks the language and opens the file named by the first
 * positional argument. It hands the same OpenedDataFile to printJson or to printTable. printTable
 * lays out the channel grid through printGrid, whose column widths come from TextLayout's display
 * widths, so wide characters still line up. showCommand registers the command with its usage, help
 * text and options.
 */
#include "cli/CliCommand.h"
#include "cli/LanguageOption.h"
#include "cli/OpenedDataFile.h"
#include "cli/TextLayout.h"
#include "core/text/StringTable.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace r526::cli {

namespace {

// Everything goes on one line. Texts go through jsonString, while the band limits and the free
// area are written unquoted, as the stream formats them.
void printJson(std::ostream& out, const OpenedDataFile& file) {
    out << "{\"title\": " << jsonString(file.title) << ", \"band\": [" << file.state.bandLowMHz << ", "
        << file.state.bandHighMHz << "], \"grid\": [";
    for (std::size_t row = 0; row < file.grid.size(); ++row) {
        // Each row becomes a nested array and rows are joined with ", ", so the grid keeps its
        // rows and columns exactly as held.
        out << (row == 0 ? "[" : ", [");
        for (std::size_t col = 0; col < file.grid[row].size(); ++col) {
            out << (col == 0 ? "" : ", ") << jsonString(file.grid[row][col]);
        }
        out << ']';
    }
    out << "], \"free_area\": " << file.freeArea
        << ", \"options\": {\"squelch\": " << jsonString(file.options.squelch)
        << ", \"tot\": " << jsonString(file.options.timeOut)
        << ", \"voice\": " << jsonString(file.options.voice)
        << ", \"osc\": " << jsonString(file.options.oscillator) << "}}\n";
}

// Only spaces are trimmed. On a line of spaces alone, find_last_not_of gives npos, npos + 1 wraps
// to 0, and the whole line is erased.
std::string withoutTrailingSpaces(std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

void printGrid(std::ostream& out, const ChannelCells& grid) {
    // First pass: a column's width is the widest display width of its cells over every row.
    std::array<std::size_t, 7> widths{};
    for (const auto& row : grid) {
        for (std::size_t col = 0; col < row.size(); ++col) {
            widths[col] = std::max(widths[col], displayWidth(row[col]));
        }
    }
    for (const auto& row : grid) {
        std::string line;
        for (std::size_t col = 0; col < row.size(); ++col) {
            // Each cell is padded to its column width plus a two-space gap. With a column width of
            // 6, a cell "ab" gets 6 spaces. The gap after the last cell is trimmed below.
            line += padToWidth(row[col], widths[col] + 2);
        }
        out << withoutTrailingSpaces(line) << '\n';
    }
}

void printTable(std::ostream& out, const OpenedDataFile& file, Language language) {
    out << file.title << '\n'
        << "Band: " << file.state.bandLowMHz << " - " << file.state.bandHighMHz << " MHz\n\n";
    printGrid(out, file.grid);
    out << '\n' << r526::text(TextId::FreeAreaLabel, language) << ' ' << file.freeArea << "\n\n";

    // Pointers into file.options keep each label beside its value. Labels are padded to the widest
    // translated label plus two, so the values start in one column in either language.
    const std::pair<TextId, const std::string*> options[] = {
        {TextId::SquelchLevelLabel, &file.options.squelch},
        {TextId::TimeOutTimerLabel, &file.options.timeOut},
        {TextId::VoiceAnnounceLabel, &file.options.voice},
        {TextId::OscillatorSelectCaption, &file.options.oscillator}};
    std::size_t labelWidth = 0;
    for (const auto& [label, value] : options) {
        labelWidth = std::max(labelWidth, displayWidth(r526::text(label, language)));
    }
    for (const auto& [label, value] : options) {
        out << padToWidth(r526::text(label, language), labelWidth + 2) << *value << '\n';
    }
}

int runShow(const CliArgs& args, CliIo& io) {
    const Language language = languageFromOption(args);
    const OpenedDataFile file = openDataFileAsShown(args.positional(0), language);
    if (args.has("--json")) {
        printJson(io.out, file);
    } else {
        printTable(io.out, file, language);
    }
    return ExitOk;
}

} // namespace

CliCommand showCommand() {
    return {"show",
            "FILE.dat [--lang en|zh] [--json]",
            "Shows a data file as the program shows it after opening it: the title, the band, the\n"
            "channel grid, the free area and the optional features as the printed report gives them.\n\n"
            "  --lang en|zh  language of the texts (default en)\n"
            "  --json        one JSON object: {\"title\", \"band\": [low, high], \"grid\": 17 rows of 7\n"
            "                texts (row 0 the headers), \"free_area\", \"options\": {\"squelch\",\n"
            "                \"tot\", \"voice\", \"osc\"}}\n",
            {LanguageOptionSpec, {"--json", false}},
            1,
            1,
            runShow};
}

} // namespace r526::cli
