/*
 * Lists the backups in a folder as an aligned table: runBackups asks BackupStore for the entries,
 * turns each into four texts, measures the widest text of each column and prints every row padded
 * to those widths; backupsCommand registers it under "backups" with only the folder option and no
 * positional arguments.
 */
#include "cli/BackupOptions.h"
#include "cli/CliCommand.h"
#include "cli/TextLayout.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace r526::cli {

namespace {

int runBackups(const CliArgs& args, CliIo& io) {
    const std::string folder = backupDirectory(args);
    const auto backups = BackupStore(folder).list();
    // An empty listing is reported on the error stream but still ends with success.
    if (backups.empty()) {
        io.err << "No backups in " << folder << '\n';
        return ExitOk;
    }
    std::vector<std::array<std::string, 4>> rows;
    for (const BackupEntry& backup : backups) {
        // A negative count marks a backup whose channels could not be read; 1 gives "1 channel", 3
        // gives "3 channels".
        const std::string channels = backup.channelsInUse < 0
                                         ? std::string("unreadable")
                                         : std::to_string(backup.channelsInUse) +
                                               (backup.channelsInUse == 1 ? " channel" : " channels");
        rows.push_back({backup.path.filename().string(), backup.date, backup.band, channels});
    }
    std::array<std::size_t, 4> widths{};
    for (const auto& row : rows) {
        for (std::size_t col = 0; col < row.size(); ++col)
            widths[col] = std::max(widths[col], displayWidth(row[col]));
    }
    // The first three columns are padded to their widest text plus two spaces; the last is left
    // unpadded, so lines carry no trailing blanks.
    for (const auto& row : rows) {
        io.out << padToWidth(row[0], widths[0] + 2) << padToWidth(row[1], widths[1] + 2)
               << padToWidth(row[2], widths[2] + 2) << row[3] << '\n';
    }
    return ExitOk;
}

} // namespace

CliCommand backupsCommand() {
    return {"backups",
            "[--backup-dir DIR]",
            "Lists the radio backups, newest first, one line each: the file, the date and time it was\n"
            "read, the band and the channels in use.\n\n"
            "  --backup-dir DIR  the backup folder (default R-526/backups in the user's data folder,\n"
            "                    e.g. ~/.local/share/R-526/backups)\n",
            {BackupDirOptionSpec},
            0,
            0,
            runBackups};
}

} // namespace r526::cli
