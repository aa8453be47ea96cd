/*
 * Implements "export-raw": parses the data file and writes its image bytes unchanged, in address
 * order, to the output file with writeFileAtomically.
 */
#include "cli/CliCommand.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

namespace r526::cli {

namespace {

int runExportRaw(const CliArgs& args, CliIo&) {
    // A file that fails to read or parse throws here, before anything is written.
    const DataImage image = parseDataFile(readWholeFile(args.positional(0)));
    // The vector spans image.data() to image.data() + image.size(), the whole image.
    writeFileAtomically(args.positional(1),
                        std::vector<std::uint8_t>(image.data(), image.data() + image.size()),
                        {args.positional(0)});
    return ExitOk;
}

} // namespace

CliCommand exportRawCommand() {
    return {"export-raw",
            "FILE.dat OUT.bin",
            "Writes the 1024 image bytes of a data file, in address order, exactly as the file holds them.\n",
            {},
            2,
            2,
            runExportRaw};
}

} // namespace r526::cli
