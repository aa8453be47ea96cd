#include "cli/CliCommand.h"
#include "cli/CloneTransfer.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <string>

namespace r526::cli {

namespace {

int runWrite(const CliArgs& args, CliIo& io) {
    const DataImage image = parseDataFile(readWholeFile(args.positional(0)));
    DataImage written;
    if (!runCloneTransfer(CloneDirection::Write, image, args, io, written))
        return ExitTransferFailed;
    return ExitOk;
}

} // namespace

CliCommand writeCommand() {
    return {"write",
            "--port PORT FILE.dat [--trace FILE] [--retries N]",
            std::string("Writes the image of a data file into the radio: the 47 blocks the radio takes\n"
                        "(0x000-0x127 and 0x3B0-0x3FF).\n\n") +
                cloneTransferOptionHelp(),
            cloneTransferOptions(),
            1,
            1,
            runWrite};
}

} // namespace r526::cli
