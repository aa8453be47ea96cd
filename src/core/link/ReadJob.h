#pragma once

#include "core/link/TransferJob.h"

#include <string>

namespace r526 {

// A read: one clone session (Read) that brings the radio's 47 blocks into an image whose other
// bytes are the base image's, then keeps that image as a backup through the owner's BackupSaver.
//
//   start --> Read --completed--> save backup --saved or not--> ended(Read)
//               |
//               +-- failed --> retryOrCancelAsked --Retry--> Read (the engine's own Retry)
//                                                  --Cancel--> ended(Cancelled)
//
// The read is complete once the session is: a backup that cannot be saved is named in the report
// (backupFailure) and does not fail the read. A read never changes the radio.
class ReadJob : public TransferJob, private CloneListener {
  public:
    // backups may be nullptr: the job then keeps no backup.
    ReadJob(const DataImage& base, BackupSaver* backups, ClonePort& port, CloneTimers& timers,
            JobListener& listener);

    void start() override;
    void cancel() override;
    void answer(CloneAnswer answer) override;
    void answerBandChange(bool) override {} // a read never asks about a band
    void restartWaitElapsed() override {}
    void backupSaveEnded(const BackupSaveResult& result) override;

    bool running() const override { return state_ != State::Idle && state_ != State::Ended; }
    RadioState radioState() const override { return RadioState::Untouched; }
    const std::string& backupPath() const override { return backupPath_; }

  private:
    enum class State { Idle, Session, Asking, SavingBackup, Ended };

    void progressChanged(int blocks) override;
    void logAppended(std::string_view text) override;
    void showDiagnosticLog(std::string_view) override {}
    void retryOrCancelAsked() override;
    void transferCompleted() override {}
    void portOpenFailed(std::string_view) override {}
    void transferEnded(CloneOutcome outcome) override;

    JobReport report(JobOutcome outcome) const;
    void end(const JobReport& report);

    DataImage base_;
    BackupSaver* backups_;
    State state_ = State::Idle;
    std::string backupPath_;
};

} // namespace r526
