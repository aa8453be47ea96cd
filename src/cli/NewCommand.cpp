#include "cli/BandOption.h"
#include "cli/CliCommand.h"
#include "core/app/AppState.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"

namespace r526::cli {

namespace {

int RunNew(const CliArgs& args, CliIo&) {
    AppState state;
    if (const auto band = BandFromOption(args)) {
        state.BandLowMHz = static_cast<std::int16_t>(band->lowMHz);
        state.BandHighMHz = static_cast<std::int16_t>(band->highMHz);
    }
    FillNewImage(state);
    WriteFileAtomically(args.positional(0), BuildDataFile(state.DataImage));
    return ExitOk;
}

} // namespace

CliCommand NewCommand() {
    return {"new",
            "OUT.dat [--band LOW-HIGH]",
            "Writes a data file holding a new image: no channels, the factory options and the band.\n\n"
            "  --band LOW-HIGH  band edges in whole MHz, 0 <= LOW < HIGH <= 999 (default 400-470)\n",
            {BandOptionSpec},
            1,
            1,
            RunNew};
}

} // namespace r526::cli
