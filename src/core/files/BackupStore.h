#pragma once

// The folder of radio backups: every image read from a radio is kept as a data file named by the
// local date and time and the band, e.g. "2026-12-12_14-03-27_400-470MHz.dat". A backup never
// replaces another: a name already taken gets "-2", "-3", ... before ".dat". Saving prunes the
// backups older than the age limit, always keeping the newest few. Files whose names are not
// backup names are never touched.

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
    int keepNewest = DefaultKeepNewest; // ... except the newest this many
};

struct BackupEntry {
    std::filesystem::path path;
    std::string date;       // "2026-12-12 14:03:27", from the name
    std::string band;       // "400-470MHz", from the name
    int channelsInUse = -1; // from the contents; -1 when the file cannot be read as a data file
    std::uintmax_t size = 0;
};

class BackupStore {
  public:
    using Clock = std::chrono::system_clock;

    explicit BackupStore(std::filesystem::path folder, BackupLimits limits = {});

    const std::filesystem::path& folder() const { return folder_; }

    // Saves the image as a new backup (creating the folder), then prunes. Returns the new file.
    // Throws FileError naming the folder or file and the system's reason.
    std::filesystem::path save(const DataImage& image, Clock::time_point now = Clock::now());

    // The backups in the folder, newest first; none when the folder does not exist.
    std::vector<BackupEntry> list() const;

    // Removes the backups older than maxAgeDays at `now`, keeping the newest keepNewest; returns them.
    std::vector<std::filesystem::path> prune(Clock::time_point now = Clock::now());

    // "2026-12-12_14-03-27_400-470MHz.dat" for that local time and band.
    static std::string fileName(Clock::time_point when, int bandLowMHz, int bandHighMHz);

  private:
    struct Named {
        std::filesystem::path path;
        Clock::time_point when;
    };
    std::vector<Named> backups() const;

    std::filesystem::path folder_;
    BackupLimits limits_;
};

} // namespace r526
