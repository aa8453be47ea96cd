#include "cli/BandOption.h"
#include "cli/CliCommand.h"
#include "cli/OpenedDataFile.h"
#include "core/app/ImageOps.h"
#include "core/csv/ChannelCsv.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <ostream>

namespace r526::cli {

namespace {

const CliOptionSpec BaseOption{"--base", true};

// The image the channels go into: the base file as the program opens it, or a new image.
AppState TargetImage(const CliArgs& args) {
    if (const auto base = args.value(BaseOption.name)) {
        return openDataFileAsShown(*base, false).state;
    }
    AppState state;
    if (const auto band = BandFromOption(args)) {
        state.bandLowMHz = static_cast<std::int16_t>(band->lowMHz);
        state.bandHighMHz = static_cast<std::int16_t>(band->highMHz);
    }
    fillNewImage(state);
    return state;
}

int runImportCsv(const CliArgs& args, CliIo& io) {
    if (args.has(BaseOption.name) && args.has(BandOptionSpec.name)) {
        throw UsageError("--band and --base exclude each other: the channels are checked against the base "
                         "file's band");
    }
    const std::string& input = args.positional(0);
    AppState state = TargetImage(args);
    const std::vector<std::uint8_t> bytes = readWholeFile(input);
    const ChannelCsvImport imported =
        ChannelsFromCsv(std::string(bytes.begin(), bytes.end()), {state.bandLowMHz, state.bandHighMHz});
    if (!imported.ok()) {
        for (const std::string& problem : imported.problems) {
            io.err << input << ": " << problem << '\n';
        }
        return ExitFailure;
    }
    for (const std::string& note : imported.notes) {
        io.out << input << ": " << note << '\n';
    }
    ReplaceChannels(state.image, imported.channels);
    writeFileAtomically(args.positional(1), buildDataFile(state.image));
    return ExitOk;
}

} // namespace

CliCommand importCsvCommand() {
    return {"import-csv",
            "IN.csv OUT.dat [--base BASE.dat] [--band LOW-HIGH]",
            "Writes a data file whose channels are those of a channel list in the common CSV layout\n"
            "(columns found by their header names; Location 1-16 places a row, otherwise rows fill\n"
            "channels 1, 2, 3, ... in file order). Every value is checked as the channel editor checks\n"
            "what is typed: frequencies inside the band and on the 5 kHz / 6.25 kHz raster, tones from\n"
            "the radio's list. Any problem is printed, one per line with its row (the header is row 1),\n"
            "and nothing is written. Notes on what was adjusted or left out go to standard output.\n\n"
            "  --base BASE.dat  put the channels into this file's image (its options and band stay);\n"
            "                   its other channels become empty\n"
            "  --band LOW-HIGH  otherwise a new image with this band (default 400-470 MHz)\n",
            {BaseOption, BandOptionSpec},
            2,
            2,
            runImportCsv};
}

} // namespace r526::cli
