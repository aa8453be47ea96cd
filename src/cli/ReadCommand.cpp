#include "cli/CliCommand.h"
#include "cli/CloneTransfer.h"
#include "core/app/AppState.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"

#include <string>

namespace r526::cli {

namespace {

int runRead(const CliArgs& args, CliIo& io) {
    const auto out = args.value("-o");
    if (!out || out->empty())
        throw UsageError("-o OUT.dat is required");
    DataImage base;
    if (const auto basePath = args.value("--base")) {
        base = parseDataFile(readWholeFile(*basePath));
    } else {
        AppState state;
        fillNewImage(state);
        base = state.image;
    }
    DataImage read;
    if (!runCloneTransfer(CloneDirection::Read, base, args, io, read))
        return ExitTransferFailed;
    writeFileAtomically(*out, buildDataFile(read));
    return ExitOk;
}

} // namespace

CliCommand readCommand() {
    auto options = cloneTransferOptions();
    options.push_back({"-o", true});
    options.push_back({"--base", true});
    return {"read",
            "--port PORT -o OUT.dat [--base BASE.dat] [--trace FILE] [--retries N]",
            std::string("Reads the radio's memory into a data file. Only the 47 blocks the radio transfers\n"
                        "(0x000-0x127 and 0x3B0-0x3FF) come from the radio; the other bytes are those of\n"
                        "BASE.dat, or of a new image without --base. OUT.dat is written only after a\n"
                        "completed transfer.\n\n"
                        "  -o OUT.dat    the data file to write\n"
                        "  --base FILE   the data file the untransferred bytes come from\n") +
                cloneTransferOptionHelp(),
            options,
            0,
            0,
            runRead};
}

} // namespace r526::cli
