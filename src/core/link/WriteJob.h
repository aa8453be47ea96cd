#pragma once

#include "core/image/DataImage.h"
#include "core/link/ImageComparison.h"
#include "core/link/TransferJob.h"

#include <optional>
#include <string>
#include <vector>

namespace r526 {

// A safe write: a sequence of clone sessions on one port, each run by an unchanged CloneEngine.
//
//   start --backup on--> BackupRead --completed--> save backup --fails--> ended(BackupNotSaved)
//     |                                 |
//     |                                 +-- radio equals the image --> ended(AlreadyEqual)
//     |                                 +-- radio of another band: refused, or asked and not allowed
//     |                                 |                                      --> ended(BandDiffers)
//     |                                 v
//     +--backup off--> RestartWait --elapsed--> Write --completed--> RestartWait --> VerifyRead
//                          ^                                                             |
//                          |                                    equal <--compare---------+
//                          |                                      |        differs
//                          +---- Retry <-- retryOrCancelAsked <---+---------+
//                                                                 v
//                                                  ended(WrittenAndVerified)
//
// The backup read also tells the radio's band. When the radio is set to another band than the image
// (both bands known), writing would replace every channel with channels the radio was not set up
// for: Options::bandChange says whether the job refuses, asks its listener, or goes on.
//
// The backup is saved by the owner's BackupSaver, off the transfers' thread if it likes; the job
// waits for backupSaveEnded before it goes on. Cancel during the save ends the job at once with
// the radio untouched; the save itself may still finish and leave its file.
//
// A session that fails asks Retry or Cancel through the listener: Retry runs that session again
// from the handshake (the engine's own Retry), a verify mismatch's Retry writes again. Cancel,
// there or through cancel() at any moment, ends the job at once with the radio's state: untouched
// until the first block command of a write goes out, then partly written, then written but not
// verified once the write's end command went out.
//
// The restart wait. After the end command the radio restarts and takes no input for a while.
// The protocol's own handshake copes with a radio that is slow to answer: an unanswered handshake is
// given up after its 100 ms reply timer and sent again, six times in all, which covers about
// 0.64 s (6 x (100 ms reply timer + 5 ms pre-send wait + 1 ms send tick)). The job waits one reply
// timer (RestartWaitMs) after each end command so that the first handshake does not meet a radio
// still taking the end command, and when the handshake of a following session still fails it gives
// it one more round of six (FollowOnHandshakeRounds) before asking: a restart of up to about
// 0.1 + 2 x 0.64 = 1.4 s passes unnoticed, and the normal case costs only the 100 ms.
class WriteJob : public TransferJob, private CloneListener {
  public:
    static constexpr int RestartWaitMs = 100;
    static constexpr int FollowOnHandshakeRounds = 1; // extra rounds of six handshakes after a restart

    // What a backup read that finds another band than the image's leads to.
    enum class BandChange {
        Refuse, // ends the job, nothing written (BandDiffers)
        Ask,    // bandChangeAsked; the answer decides
        Allow,  // writes all the same
    };

    struct Options {
        bool backup = true;
        bool verify = true;
        BandChange bandChange = BandChange::Refuse;
    };

    // backups is used when options.backup is set and must then outlive the job; without one the job
    // runs no backup read.
    WriteJob(const DataImage& image, Options options, BackupSaver* backups, ClonePort& port,
             CloneTimers& timers, RestartWaitTimer& restartTimer, JobListener& listener);

    void start() override;
    void cancel() override;
    void answer(CloneAnswer answer) override;
    void answerBandChange(bool write) override;
    void restartWaitElapsed() override;
    void backupSaveEnded(const BackupSaveResult& result) override;

    bool running() const override { return state_ != State::Idle && state_ != State::Ended; }
    RadioState radioState() const override { return radio_; }
    const std::string& backupPath() const override { return backupPath_; }

  private:
    enum class State {
        Idle,
        Session,
        SavingBackup,
        AskingBandChange,
        Waiting,
        AskingSession,
        AskingMismatch,
        Ended
    };

    void progressChanged(int blocks) override;
    void logAppended(std::string_view text) override;
    void showDiagnosticLog(std::string_view) override {}
    void retryOrCancelAsked() override;
    void transferCompleted() override;
    void portOpenFailed(std::string_view reason) override;
    void transferEnded(CloneOutcome outcome) override;

    void startSession(JobPhase phase);
    void waitThenRun(JobPhase next);
    void sessionCompleted();
    JobReport report(JobOutcome outcome, std::string failure) const;
    // A report carrying why the running session failed.
    JobReport sessionFailureReport(JobOutcome outcome) const;
    void end(JobOutcome outcome, std::string failure);
    void end(const JobReport& report);
    std::string verifyMismatchText() const;

    DataImage image_;
    Options options_;
    BackupSaver* backups_;
    RestartWaitTimer& restartTimer_;

    State state_ = State::Idle;
    JobPhase afterWait_ = JobPhase::Write;
    RadioState radio_ = RadioState::Untouched;
    bool followOn_ = false; // the session follows an end command: the radio may still be restarting
    int handshakeRoundsLeft_ = 0;
    std::string backupPath_;
    std::vector<int> mismatch_;
    std::optional<BandEdges> radioBand_;
    DataImage verifyRead_;
};

} // namespace r526
