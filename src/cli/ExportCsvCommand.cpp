/*
 * Implements "export-csv": opens the data file as "show" would see it, converts its programmed
 * channels to CSV text, and writes that text to the output path with writeFileAtomically.
 */
#include "cli/CliCommand.h"
#include "cli/OpenedDataFile.h"
#include "core/csv/ChannelCsv.h"
#include "core/files/FileIO.h"

namespace r526::cli {

namespace {

int runExportCsv(const CliArgs& args, CliIo&) {
    // The language is fixed to English here; the command declares no --lang option.
    const OpenedDataFile opened = openDataFileAsShown(args.positional(0), Language::English);
    const std::string text = channelsToCsv(programmedChannels(opened.state.image));
    // The characters of the CSV string are copied byte for byte into the vector the writer takes.
    writeFileAtomically(args.positional(1), std::vector<std::uint8_t>(text.begin(), text.end()),
                        {args.positional(0)});
    return ExitOk;
}

} // namespace

CliCommand exportCsvCommand() {
    return {"export-csv",
            "FILE.dat OUT.csv",
            "Writes the programmed channels of a data file as a channel list in the common CSV layout\n"
            "(Location,Name,Frequency,Duplex,Offset,Tone,...), one row per channel, Location = channel\n"
            "number. Spreadsheets and other radio programmers read it; import-csv reads it back.\n",
            {},
            2,
            2,
            runExportCsv};
}

} // namespace r526::cli
