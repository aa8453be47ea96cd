#pragma once

// The folder of radio backups: every image read from a radio is kept as a data file named by the
// local date and time, the port it came from and the band, as in
// "2026-12-12_14-03-27_COM2_400-470MHz.dat"; names without a port
// ("2026-12-12_14-03-27_400-470MHz.dat", from older versions or a store given none) are listed and
// pruned alike. A backup never
// replaces another, not even one that another process saves in the same second: the name is taken
// by creating the file exclusively, and a name already taken gets "-2", "-3", ... before ".dat".
// Saving prunes the backups older than the age limit, always keeping the newest few and the backup
// just saved; a limit of 0 means no limit, so nothing is pruned. Files whose names are not backup
// names are never touched.

#include "core/image/DataImage.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace r526 {

struct BackupLimits {
    static constexpr int DefaultMaxAgeDays = 365;
    static constexpr int DefaultKeepNewest = 200;
    int maxAgeDays = DefaultMaxAgeDays; // older backups are pruned ...
    int keepNewest = DefaultKeepNewest; // ... except the newest this many; 0 in either: no limit
};

struct BackupEntry {
    std::filesystem::path path;
    std::string date;       // "2026-12-12 14:03:27", from the name
    std::string band;       // "400-470MHz", from the name
    std::string port;       // "COM2", from the name; empty when the name holds no port
    int channelsInUse = -1; // from the contents; -1 when the file cannot be read as a data file
    std::uintmax_t size = 0;
};

class BackupStore {
  public:
    using Clock = std::chrono::system_clock;

    // portLabel: the port or device the backups this store saves came from, put in their names (made
    // fit for a file name by portLabel()); empty for none.
    explicit BackupStore(std::filesystem::path folder, BackupLimits limits = {}, std::string portLabel = {});

    const std::filesystem::path& folder() const { return folder_; }
    const std::string& portLabel() const { return portLabel_; }

    // Saves the image as a new backup (creating the folder), then prunes. Returns the new file.
    // Throws FileError naming the folder or file and the system's reason.
    std::filesystem::path save(const DataImage& image, Clock::time_point now = Clock::now());

    // The backups in the folder, newest first; none when the folder does not exist.
    std::vector<BackupEntry> list() const;

    // Removes the backups older than maxAgeDays at `now`, keeping the newest keepNewest and `kept`;
    // returns them. Nothing is removed when either limit is 0.
    std::vector<std::filesystem::path> prune(Clock::time_point now = Clock::now(),
                                             const std::filesystem::path& kept = {});

    // "2026-12-12_14-03-27_400-470MHz.dat" for that local time and band.
    // With a port label: "2026-12-12_14-03-27_COM2_400-470MHz.dat".
    static std::string fileName(Clock::time_point when, int bandLowMHz, int bandHighMHz,
                                const std::string& portLabel = {});

    // A port as a part of a file name: "COM2" stays, a device path loses "/dev/" and its other
    // separators become '-' ("/dev/ttyUSB5" -> "ttyUSB5", "/dev/pts/3" -> "pts-3"); only letters,
    // digits, '-' and '.' remain.
    static std::string portLabel(const std::string& port);

  private:
    struct Named {
        std::filesystem::path path;
        Clock::time_point when;
    };
    std::vector<Named> backups() const;

    std::filesystem::path folder_;
    BackupLimits limits_;
    std::string portLabel_;
};

} // namespace r526
