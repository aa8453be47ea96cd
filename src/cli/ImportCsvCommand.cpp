/*
 * Implements import-csv, which turns a CSV channel list into a data file. The target image is
 * built first, from --base or as a new image, because its band decides which frequencies are
 * valid. Without --rows or --fit, channelsFromCsv must accept the whole file, and its channels
 * replace those of the image. With either option, the file is read as a ChannelList. candidateRows
 * and chooseRows then pick the rows, choiceNotes reports what they bring, and imageWithChoice
 * builds the image. Problems go to standard error and stop the run before anything is written;
 * notes go to standard output.
 */
#include "cli/BandOption.h"
#include "cli/CliCommand.h"
#include "cli/OpenedDataFile.h"
#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/csv/ChannelList.h"
#include "core/csv/ChannelListChoice.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/RadioMemory.h"
#include "core/text/Catalogue.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>

namespace r526::cli {

namespace {

// The second field is true for options that take a value; --fit is a plain switch.
const CliOptionSpec BaseOption{"--base", true};
const CliOptionSpec RowsOption{"--rows", true};
const CliOptionSpec FitOption{"--fit", false};

// "2-9,14": row numbers and ranges of them, as the problems name the rows.
std::set<int> rowNumbers(std::string_view text) {
    // One error object is thrown for every malformed item, so each kind of failure gives the same
    // message.
    const UsageError wrong("--rows must be row numbers and ranges such as 2-9,14");
    const auto number = [&wrong](std::string_view digits) {
        // Nine digits at most keeps std::stoi inside int range, because 999999999 is below 2^31.
        // An empty side is refused here, as in "-5", "3-" or the empty item of "2,,3".
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw wrong;
        return std::stoi(std::string(digits));
    };
    std::set<int> rows;
    while (!text.empty()) {
        // Splits off one comma-separated item. When no comma is left, the rest is the last item
        // and the loop ends after it.
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // A dash splits a range; without one, first equals last and the item is a single row.
        // "2-9" gives 2..9, while "9-2" is refused as reversed, and in "4-5-6" the part after the
        // first dash is not all digits.
        const std::size_t dash = item.find('-');
        const int first = number(item.substr(0, dash));
        const int last = dash == std::string_view::npos ? first : number(item.substr(dash + 1));
        // The span cap bounds how many rows one range can put into the set.
        if (last < first || last - first > 100000)
            throw wrong;
        for (int row = first; row <= last; ++row)
            rows.insert(row);
    }
    // The set is only empty when the text was empty, since every accepted item inserts at least
    // one row.
    if (rows.empty())
        throw wrong;
    return rows;
}

// The rows --rows names (all rows without it), as indices into the list; a number that names no
// channel row is a problem.
std::vector<std::size_t> candidateRows(const CliArgs& args, const ChannelList& list,
                                       std::vector<std::string>& problems) {
    std::vector<std::size_t> candidates;
    const auto rows = args.value(RowsOption.name);
    // Without --rows, every row of the list is a candidate, in file order.
    if (!rows) {
        for (std::size_t i = 0; i < list.rows.size(); ++i)
            candidates.push_back(i);
        return candidates;
    }
    // Numbers are matched against each row's line in the file, not its index. The set yields them
    // ascending with duplicates gone, so the candidates come out sorted by row number.
    for (const int line : rowNumbers(*rows)) {
        const auto found = std::find_if(list.rows.begin(), list.rows.end(),
                                        [line](const ChannelListRow& row) { return row.line == line; });
        // An unknown number is recorded and the lookup goes on, so all unknown numbers are
        // reported together.
        if (found == list.rows.end())
            problems.push_back(
                r526::text(Text::CsvNotAChannelRow, Language::English, {std::to_string(line)}));
        else
            candidates.push_back(static_cast<std::size_t>(found - list.rows.begin()));
    }
    return candidates;
}

// Why a row is left out, on one line.
std::string leftOutText(const ChannelListRow& row, const std::vector<std::string>& reasons) {
    std::string why;
    // The join text goes only between reasons, never before the first one.
    for (const std::string& reason : reasons)
        why += std::string(why.empty() ? "" : r526::text(Text::CsvReasonJoin, Language::English)) + reason;
    return r526::text(Text::CsvRowLeftOut, Language::English, {std::to_string(row.line), why});
}

// --rows and --fit: the rows chosen from the list. With --fit, every row that can be taken, up to
// 16 in file order, and a line on standard error for each row left out; otherwise each named row
// must be one the radio can take. Nothing when the list gives no channels (said on standard error).
std::optional<ChannelListChoice> chooseRows(const CliArgs& args, const std::string& input,
                                            const ChannelList& list, CliIo& io) {
    std::vector<std::string> problems;
    const std::vector<std::size_t> candidates = candidateRows(args, list, problems);
    ChannelListChoice choice;
    // With --fit, rows that do not fit and rows beyond the radio's channel count are reported and
    // skipped instead of failing the command.
    if (args.has(FitOption.name)) {
        for (const std::size_t i : candidates) {
            const ChannelListRow& row = list.rows[i];
            // A row that cannot be taken is named with its own reasons. A fitting row that arrives
            // once ChannelCount rows are already chosen is named with the channels-full text
            // instead.
            if (!row.fits())
                io.err << input << ": " << leftOutText(row, row.reasons) << '\n';
            else if (choice.rows.size() == static_cast<std::size_t>(RadioMemoryView::ChannelCount))
                io.err << input << ": "
                       << leftOutText(row,
                                      {std::string(r526::text(Text::CsvChannelsFull, Language::English))})
                       << '\n';
            else
                choice.rows.push_back(i);
        }
        // The no-row-fits problem is added only when no --rows number was unknown, so an unknown
        // number is not followed by a second message.
        if (choice.rows.empty() && problems.empty())
            problems.emplace_back(r526::text(Text::CsvNoRowFits, Language::English));
    } else {
        // Without --fit, every named row is taken as given, and any reason a row carries fails the
        // whole choice.
        choice.rows = candidates;
        // Problems are looked for in layers. Row reasons are checked only when every --rows number
        // was found, and the choice as a whole only when no row had a reason. So only the first
        // layer that finds something is printed.
        if (problems.empty()) {
            for (const std::size_t i : candidates) {
                for (const std::string& reason : list.rows[i].reasons)
                    problems.push_back(rowReasonText(list, list.rows[i], reason));
            }
            if (const auto problem = choiceProblem(list, choice); problem && problems.empty())
                problems.push_back(*problem);
        }
    }
    for (const std::string& problem : problems)
        io.err << input << ": " << problem << '\n';
    // A failed choice returns nothing, so the caller writes no output.
    if (!problems.empty())
        return std::nullopt;
    return choice;
}

// What the chosen rows bring: their notes, where they go when not by Location, the columns left out.
std::vector<std::string> choiceNotes(const ChannelList& list, const ChannelListChoice& choice) {
    std::vector<std::string> notes;
    for (const std::size_t i : choice.rows) {
        for (const std::string& note : list.rows[i].notes)
            notes.push_back(rowNoteText(list, list.rows[i], note));
    }
    // When the rows are not placed by their Location column, a note gives how many rows fill the
    // channels in file order.
    if (!placedByLocation(list, choice.rows))
        notes.push_back(
            r526::text(Text::CsvFileOrder, Language::English, {std::to_string(choice.rows.size())}));
    // Notes about the list as a whole come after the per-row notes.
    notes.insert(notes.end(), list.notes.begin(), list.notes.end());
    return notes;
}

// The image the channels go into: the base file as the program opens it, or a new image.
AppState targetImage(const CliArgs& args) {
    // With --base, the image is the one the program shows after opening that file, so band and
    // options come from the file.
    if (const auto base = args.value(BaseOption.name)) {
        return openDataFileAsShown(*base, Language::English).state;
    }
    AppState state;
    // Without --band, the band AppState starts with stays. Either way the band is set before
    // fillNewImage fills the image.
    if (const auto band = bandFromOption(args)) {
        state.bandLowMHz = static_cast<std::int16_t>(band->lowMHz);
        state.bandHighMHz = static_cast<std::int16_t>(band->highMHz);
    }
    fillNewImage(state);
    return state;
}

int runImportCsv(const CliArgs& args, CliIo& io) {
    // The base file brings its own band, so a separate --band cannot apply.
    if (args.has(BaseOption.name) && args.has(BandOptionSpec.name)) {
        throw UsageError("--band and --base exclude each other: the channels are checked against the base "
                         "file's band");
    }
    const std::string& input = args.positional(0);
    // The CSV and the base file are the inputs that the output path is checked against, before
    // either is read.
    std::vector<std::string> inputs{input};
    if (const auto base = args.value(BaseOption.name))
        inputs.push_back(*base);
    checkOutputPath(args.positional(1), inputs);
    // The image comes before the CSV is parsed, because the parse checks values against its band.
    AppState state = targetImage(args);
    const std::vector<std::uint8_t> bytes = readWholeFile(input);
    // --rows or --fit switch to the ChannelList path; otherwise a single problem anywhere in the
    // file stops the import.
    if (args.has(RowsOption.name) || args.has(FitOption.name)) {
        const ChannelList list =
            readChannelList(std::string(bytes.begin(), bytes.end()), {state.bandLowMHz, state.bandHighMHz});
        // List-wide problems end the run before any row is chosen.
        if (!list.ok()) {
            for (const std::string& problem : list.problems)
                io.err << input << ": " << problem << '\n';
            return ExitFailure;
        }
        const std::optional<ChannelListChoice> choice = chooseRows(args, input, list, io);
        if (!choice)
            return ExitFailure;
        for (const std::string& note : choiceNotes(list, *choice))
            io.out << input << ": " << note << '\n';
        // The file is written only after the choice succeeded and its notes were printed.
        writeFileAtomically(args.positional(1), buildDataFile(imageWithChoice(state.image, list, *choice)),
                            inputs);
        return ExitOk;
    }
    const ChannelCsvImport imported =
        channelsFromCsv(std::string(bytes.begin(), bytes.end()), {state.bandLowMHz, state.bandHighMHz});
    if (!imported.ok()) {
        for (const std::string& problem : imported.problems) {
            io.err << input << ": " << problem << '\n';
        }
        return ExitFailure;
    }
    for (const std::string& note : imported.notes) {
        io.out << input << ": " << note << '\n';
    }
    // The imported channels go into the target image just before it is written out.
    replaceChannels(state.image, imported.channels);
    writeFileAtomically(args.positional(1), buildDataFile(state.image), inputs);
    return ExitOk;
}

} // namespace

// Exactly two positional arguments are accepted: the CSV and the output data file.
CliCommand importCsvCommand() {
    return {"import-csv",
            "IN.csv OUT.dat [--base BASE.dat] [--band LOW-HIGH] [--rows LIST] [--fit]",
            "Writes a data file whose channels are those of a channel list in the common CSV layout\n"
            "(columns found by their header names; Location 1-16 places a row, otherwise rows fill\n"
            "channels 1, 2, 3, ... in file order). Every value is checked as the channel editor checks\n"
            "what is typed: frequencies inside the band and on the 5 kHz / 6.25 kHz raster, tones from\n"
            "the radio's list. Any problem is printed, one per line with its row (the header is row 1),\n"
            "and nothing is written. Notes on what was adjusted or left out go to standard output.\n"
            "Power is High or Low, or watts (5.0W, 1W): above 2 W counts as High. Text with tabs\n"
            "between the fields, as spreadsheets copy it, is read as well.\n\n"
            "  --base BASE.dat  put the channels into this file's image (its options and band stay);\n"
            "                   its other channels become empty\n"
            "  --band LOW-HIGH  otherwise a new image with this band (default 400-470 MHz)\n"
            "  --rows LIST      take only these rows, numbered as in the problems (e.g. 2-9,14)\n"
            "  --fit            take every row the radio can take, up to 16 in file order, and name\n"
            "                   each row left out and why on standard error, one a line; when no\n"
            "                   row can be taken, nothing is written\n",
            {BaseOption, BandOptionSpec, RowsOption, FitOption},
            2,
            2,
            runImportCsv};
}

} // namespace r526::cli
