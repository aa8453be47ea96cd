#pragma once

#include "core/image/DataImage.h"
#include "core/model/BandEdges.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

// The sessions of a transfer job. A safe write runs them in this order; a read is the one Read.
enum class JobPhase {
    BackupRead,  // reads what the radio holds before anything is written
    RestartWait, // the radio restarts after an end command
    Write,       // writes the image
    VerifyRead,  // reads the radio back and compares
    Read,        // reads the radio's memory into an image
};

// How far the radio was changed.
enum class RadioState { Untouched, PartlyWritten, WrittenNotVerified, WrittenAndVerified };

enum class JobOutcome {
    WrittenAndVerified,
    Written,        // written, verification switched off
    AlreadyEqual,   // the backup read found the image already in the radio; nothing written
    Cancelled,      // by the user, or Cancel at a failure question
    BackupNotSaved, // the backup read completed but its file could not be saved; nothing written
    BandDiffers,    // the backup read found the radio set to another band than the image's, and the
                    // band change was not allowed; nothing written
    Failed,         // could not go on without asking: the port could not be opened
    Read,           // a read completed; its image is in the report (its backup may have failed)
};

// Where a job stands when it asks or ends.
struct JobReport {
    JobOutcome outcome = JobOutcome::Failed;
    RadioState radio = RadioState::Untouched;
    JobPhase phase = JobPhase::BackupRead; // the phase that failed, was cancelled or ran last
    std::string failure;                   // why, in English; empty on success (a window builds
                                           // a mismatch text from `mismatch` in its language)
    bool radioFailure = false;             // `failure` is the radio's: a reply that was wrong,
                                           // incomplete or missing (in the engine's words)
    std::string backupPath;                // the backup of this job, empty when none was saved
    std::vector<int> mismatch;             // differing addresses after a verify read
    DataImage written;                     // the image a write job writes
    DataImage verifyRead;                  // what the verify read found, when `mismatch` is set
    std::string backupFailure;             // a completed read whose backup could not be saved:
                                           // the folder or file and the system's reason
    DataImage image;                       // what a completed read brought from the radio
    std::optional<BandEdges> radioBand;    // the band the backup read found, when it found one
    std::optional<BandEdges> imageBand;    // the band of the image to write, when it has one
};

// What a transfer job tells the window or tool running it. The job may call these from inside its
// own handlers; a listener answers questions through TransferJob::answer, at once or later.
class JobListener {
  public:
    virtual ~JobListener() = default;

    virtual void phaseChanged(JobPhase phase) = 0;
    // Percent of the running session and of the whole job (all its sessions), 0-100.
    virtual void progressChanged(JobPhase phase, int phasePercent, int jobPercent) = 0;
    // Diagnostics log texts of every session (CR LF line ends).
    virtual void logAppended(std::string_view text) = 0;
    virtual void backupSaved(const std::string& path) = 0;
    // A session failed or the verify read found different data: Retry or Cancel? report.outcome
    // is Failed; report.mismatch is non-empty for a verify mismatch.
    virtual void retryOrCancelAsked(const JobReport& report) = 0;
    // The backup read found the radio set to another band (report.radioBand) than the image's
    // (report.imageBand), and the job's options say to ask: write all the same? The backup is saved
    // (report.backupPath). Answered through TransferJob::answerBandChange.
    virtual void bandChangeAsked(const JobReport& report) = 0;
    // The job is over; nothing more follows.
    virtual void jobEnded(const JobReport& report) = 0;
};

// The pause between two sessions, owned by whoever drives the job. When it runs out the owner calls
// TransferJob::restartWaitElapsed.
class RestartWaitTimer {
  public:
    virtual ~RestartWaitTimer() = default;
    virtual void startRestartWait(int milliseconds) = 0;
    virtual void stopRestartWait() = 0;
};

} // namespace r526
