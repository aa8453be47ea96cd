#include "cli/BackupOptions.h"
#include "cli/CliCommand.h"
#include "cli/CloneTransfer.h"
#include "cli/FleetRead.h"
#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/BackupStore.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/text/Catalogue.h"

#include <ostream>
#include <string>
#include <vector>

namespace r526::cli {

namespace {

// Keeps what was read as a backup. A backup that cannot be saved does not fail the read: the data
// file is already written; the user is told where the backup could not go.
void saveReadBackup(const DataImage& read, const CliArgs& args, CliIo& io) {
    const std::string folder = backupDirectory(args);
    try {
        const auto path = BackupStore(folder, configuredBackupLimits()).save(read);
        io.out << r526::text(Text::SafeWriteBackupSavedTo, Language::English) << ' ' << path.string() << '\n';
    } catch (const FileError& error) {
        io.err << "r526-cli read: " << r526::text(Text::SafeWriteBackupNotSaved, Language::English) << ' '
               << error.what() << '\n';
    }
}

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
    const std::vector<std::string> ports = portArguments(args);
    if (ports.size() > 1)
        return runFleetRead(base, ports, args, io);
    DataImage read;
    if (!runCloneTransfer(CloneDirection::Read, base, args, io, read))
        return ExitTransferFailed;
    writeFileAtomically(*out, buildDataFile(read));
    saveReadBackup(read, args, io);
    return ExitOk;
}

} // namespace

CliCommand readCommand() {
    auto options = cloneTransferOptions();
    options.push_back({"-o", true});
    options.push_back({"--base", true});
    options.push_back(BackupDirOptionSpec);
    return {
        "read",
        "--port PORT [--port PORT ...] -o OUT.dat|OUT [--base BASE.dat] [--backup-dir DIR] [--trace FILE] "
        "[--retries N]",
        std::string("Reads the radio's memory into a data file. Only the 47 blocks the radio transfers\n(") +
            transferredRangesText() +
            std::string(") come from the radio; the other bytes are those of\n"
                        "BASE.dat, or of a new image without --base. OUT.dat is written only after a\n"
                        "completed transfer. Every read is also kept as a backup, named by date, time\n"
                        "and band; a backup that cannot be saved is reported but does not fail the read.\n"
                        "With several ports every radio is read at the same time and -o names a folder:\n"
                        "OUT/COM1.dat, OUT/ttyUSB5.dat, ...; the exit status is 0 only when every radio\n"
                        "was read.\n\n"
                        "  -o OUT.dat        the data file to write\n"
                        "  --base FILE       the data file the untransferred bytes come from\n"
                        "  --backup-dir DIR  the backup folder (default R-526/backups in the user's data\n"
                        "                    folder, e.g. ~/.local/share/R-526/backups)\n") +
            cloneTransferOptionHelp(),
        options,
        0,
        0,
        runRead};
}

} // namespace r526::cli
