#pragma once

#include "core/image/DataImage.h"

#include <string>

namespace r526 {

// How a backup save ended: the new file, or why there is none.
struct BackupSaveResult {
    std::string path;    // the new backup; empty when it could not be saved
    std::string failure; // the folder or file and the system's reason; empty when saved
};

// Keeps what a write job read from the radio, before anything is written, as a new backup. The
// owner of the job decides where the work runs: saving syncs the file and its folder to the disk,
// which may take a while, so the program does it away from the thread that runs the transfers. When
// the save has ended the owner calls WriteJob::backupSaveEnded on the job's own thread, never from
// inside startBackupSave.
class BackupSaver {
  public:
    virtual ~BackupSaver() = default;
    virtual void startBackupSave(const DataImage& image) = 0;
};

} // namespace r526
