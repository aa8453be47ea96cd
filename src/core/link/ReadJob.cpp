/*
 * Runs a read as a single clone session and passes the engine's events on to the JobListener. A
 * state field lets the job drop events that arrive late. start builds a Read engine from the base
 * image and begins it. Progress, log text, questions and the session's end arrive through the
 * private CloneListener overrides. A completed session either ends at once or first hands the read
 * image to the BackupSaver, and backupSaveEnded then ends the job. Cancel abandons the engine, and
 * any later engine callback is ignored.
 */
#include "core/link/ReadJob.h"

namespace r526 {

ReadJob::ReadJob(const DataImage& base, BackupSaver* backups, ClonePort& port, CloneTimers& timers,
                 JobListener& listener)
    : TransferJob(port, timers, listener), base_(base), backups_(backups) {
    // With a single session, the job percent equals the session percent.
    sessions_.push_back(JobPhase::Read);
}

void ReadJob::start() {
    // A second start while running is ignored; after the job has ended, start runs a fresh engine.
    if (running())
        return;
    // A rerun must not report the backup path of the previous run.
    backupPath_.clear();
    state_ = State::Session;
    // Passes the job's own private CloneListener base as the engine's listener.
    CloneListener& listener = *this;
    createEngine(CloneDirection::Read, base_, listener);
    setPhase(JobPhase::Read);
    engine_->begin();
}

void ReadJob::progressChanged(int blocks) {
    // Progress is dropped while asking, saving or after the end.
    if (state_ == State::Session)
        reportProgress(blocks);
}

void ReadJob::logAppended(std::string_view text) {
    listener_.logAppended(text);
}

void ReadJob::retryOrCancelAsked() {
    // The state is set before asking because the listener may answer at once, from inside this
    // call, and answer accepts a reply only in Asking.
    state_ = State::Asking;
    listener_.retryOrCancelAsked(report(JobOutcome::Failed));
}

void ReadJob::answer(CloneAnswer answer) {
    // Unasked or repeated answers are ignored.
    if (state_ != State::Asking)
        return;
    state_ = State::Session;
    engine_->answer(answer);
}

void ReadJob::transferEnded(CloneOutcome outcome) {
    // Ignored after a cancel or an end, and while a backup save runs.
    if (state_ != State::Session && state_ != State::Asking)
        return;
    switch (outcome) {
    case CloneOutcome::Completed:
        // Without a saver, the read ends right away with its image.
        if (backups_ == nullptr) {
            end(report(JobOutcome::Read));
            return;
        }
        // The saver reports back through backupSaveEnded; until then, engine events are ignored.
        state_ = State::SavingBackup;
        backups_->startBackupSave(engine_->cloneBuffer());
        return;
    case CloneOutcome::Cancelled:
        end(report(JobOutcome::Cancelled));
        return;
    case CloneOutcome::PortUnavailable:
        end(report(JobOutcome::Failed));
        return;
    }
}

void ReadJob::backupSaveEnded(const BackupSaveResult& result) {
    if (state_ != State::SavingBackup)
        return;
    JobReport read = report(JobOutcome::Read);
    // An empty failure means the save worked. Either way the outcome stays Read, and a failed save
    // is only noted in backupFailure.
    if (result.failure.empty()) {
        backupPath_ = result.path;
        read.backupPath = backupPath_;
        listener_.backupSaved(backupPath_);
    } else {
        read.backupFailure = result.failure;
    }
    end(read);
}

void ReadJob::cancel() {
    if (!running())
        return;
    // The engine is abandoned so its session stops; the Ended state set by end() then blocks any
    // late callbacks.
    if (engine_)
        engine_->abandon();
    JobReport cancelled = report(JobOutcome::Cancelled);
    // A user cancel carries no failure text, even if the engine had recorded one.
    cancelled.failure.clear();
    end(cancelled);
}

// A read never touches the radio, so radio is always Untouched. Only a Read outcome carries the
// image. Other outcomes take the engine's failure reason, and radioFailure is set when there is a
// reason but the port itself did not fail.
JobReport ReadJob::report(JobOutcome outcome) const {
    JobReport report;
    report.outcome = outcome;
    report.radio = RadioState::Untouched;
    report.phase = JobPhase::Read;
    report.backupPath = backupPath_;
    if (outcome == JobOutcome::Read) {
        report.image = engine_->cloneBuffer();
        return report;
    }
    report.failure = engine_->failureReason();
    report.radioFailure = !report.failure.empty() && !engine_->portFailed();
    return report;
}

void ReadJob::end(const JobReport& report) {
    state_ = State::Ended;
    listener_.jobEnded(report);
}

} // namespace r526
