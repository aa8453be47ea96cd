#pragma once

#include "core/link/BackupSaver.h"
#include "core/link/CloneEngine.h"
#include "core/link/JobListener.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

// A transfer with one radio on one port, as a sequence of clone sessions (phases), each run by an
// unchanged CloneEngine: a read is one Read session, a safe write a backup read, the write and a
// verify read. Whoever runs a job owns the port, the engine's timers, the restart wait and the
// backup saver, hands their events to the job, and hears through the JobListener what the job
// reports: its phase, its progress, a question (Retry or Cancel), the backup saved, and the end
// with the radio's state and the outcome.
class TransferJob {
  public:
    virtual ~TransferJob();
    TransferJob(const TransferJob&) = delete;
    TransferJob& operator=(const TransferJob&) = delete;

    // Runs the job; once it has ended, start() runs it anew from its first session.
    virtual void start() = 0;
    // Stops at once in any phase; jobEnded reports the radio's state. Nothing happens once ended.
    virtual void cancel() = 0;
    // The answer to retryOrCancelAsked.
    virtual void answer(CloneAnswer answer) = 0;
    // The answer to bandChangeAsked: true writes, false ends the job as BandDiffers. Ignored unless
    // the job asked.
    virtual void answerBandChange(bool write) = 0;
    virtual void restartWaitElapsed() = 0;
    // The end of the save begun through BackupSaver::startBackupSave; ignored unless the job waits
    // for it.
    virtual void backupSaveEnded(const BackupSaveResult& result) = 0;

    // Events for the running session, from the owner of the port and timers.
    void timerFired(CloneTimer timer);
    void portEvent(int eventCode);
    void portLost(std::string_view reason);
    // Whether the sessions from now on keep a diagnostics log of their own (CloneEngine's); the
    // log texts reach the listener either way.
    void setDiagnosticsOn(bool on);

    virtual bool running() const = 0;
    JobPhase phase() const { return phase_; }
    virtual RadioState radioState() const = 0;
    virtual const std::string& backupPath() const = 0;
    // The sessions this job runs, restart waits left out.
    const std::vector<JobPhase>& sessions() const { return sessions_; }
    // The engine of the session that runs or ran last; nullptr before the first.
    const CloneEngine* engine() const { return engine_.get(); }

  protected:
    TransferJob(ClonePort& port, CloneTimers& timers, JobListener& listener);

    // A new engine for the session of `phase`, filled from `image`, reporting to `engineListener`.
    void createEngine(CloneDirection direction, const DataImage& image, CloneListener& engineListener);
    void setPhase(JobPhase phase);
    int sessionIndex(JobPhase phase) const;
    // Percent of the running session and of the whole job after `blocks` of the session.
    void reportProgress(int blocks);

    ClonePort& port_;
    CloneTimers& timers_;
    JobListener& listener_;
    std::vector<JobPhase> sessions_;
    std::unique_ptr<CloneEngine> engine_;
    JobPhase phase_;

  private:
    bool diagnosticsOn_ = false;
};

} // namespace r526
