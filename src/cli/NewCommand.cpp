/*
 * Implements new: builds a fresh AppState, applies the --band edges when they are given, and has
 * fillNewImage fill the image. The image is then written as a data file.
 */
#include "cli/BandOption.h"
#include "cli/CliCommand.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

namespace r526::cli {

namespace {

int runNew(const CliArgs& args, CliIo&) {
    AppState state;
    // Without --band, the band the AppState starts with stays. The band is set before fillNewImage
    // runs.
    if (const auto band = bandFromOption(args)) {
        state.bandLowMHz = static_cast<std::int16_t>(band->lowMHz);
        state.bandHighMHz = static_cast<std::int16_t>(band->highMHz);
    }
    fillNewImage(state);
    // The command reads no file, so the output is written with no input paths.
    writeFileAtomically(args.positional(0), buildDataFile(state.image));
    return ExitOk;
}

} // namespace

CliCommand newCommand() {
    return {"new",
            "OUT.dat [--band LOW-HIGH]",
            "Writes a data file holding a new image: no channels, the factory options and the band.\n\n"
            "  --band LOW-HIGH  band edges in whole MHz, 0 <= LOW < HIGH <= 999 (default 400-470)\n",
            {BandOptionSpec},
            1,
            1,
            runNew};
}

} // namespace r526::cli
