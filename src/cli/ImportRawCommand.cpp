/*
 * Implements import-raw: reads a file that must be exactly one image long, copies its bytes
 * unchanged into a DataImage and writes it as a data file. The input path is passed along when the
 * output is written.
 */
#include "cli/CliCommand.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <algorithm>
#include <stdexcept>

namespace r526::cli {

namespace {

int runImportRaw(const CliArgs& args, CliIo&) {
    const std::string& input = args.positional(0);
    const std::vector<std::uint8_t> raw = readWholeFile(input);
    // The exact size check keeps the copy into image.data() inside the image, and it fails before
    // anything is written.
    if (raw.size() != DataImage::size()) {
        throw std::runtime_error(input + ": a raw image is " + std::to_string(DataImage::size()) +
                                 " bytes long, this file has " + std::to_string(raw.size()));
    }
    DataImage image;
    std::copy(raw.begin(), raw.end(), image.data());
    writeFileAtomically(args.positional(1), buildDataFile(image), {input});
    return ExitOk;
}

} // namespace

CliCommand importRawCommand() {
    return {"import-raw",
            "IN.bin OUT.dat",
            "Writes a data file holding a raw image: IN.bin must hold exactly the 1024 image bytes in\n"
            "address order. The bytes are stored as they are.\n",
            {},
            2,
            2,
            runImportRaw};
}

} // namespace r526::cli
