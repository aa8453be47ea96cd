/*
 * Runs a write as a chain of clone sessions: an optional backup read, then the write, then an
 * optional verify read, with a restart wait before each session that follows another. The engine's
 * callbacks arrive through the private CloneListener side and move state_. The owner's timer, the
 * backup saver and the listener's answers arrive through the public overrides, and most of these
 * first check state_, so a late call after cancel or end does nothing. During a run radio_ is
 * raised with std::max, and every ending goes through end(), which hands the listener one
 * JobReport built from the fields as they stand.
 */
#include "core/link/WriteJob.h"

#include "core/link/BandChangeMessage.h"
#include "core/link/VerifyMismatch.h"
#include "core/model/RadioMemoryView.h"

#include <algorithm>

namespace r526 {

namespace {

// Only the write session sends; the backup and verify sessions both read from the radio.
CloneDirection directionOf(JobPhase phase) {
    return phase == JobPhase::Write ? CloneDirection::Write : CloneDirection::Read;
}

} // namespace

WriteJob::WriteJob(const DataImage& image, Options options, BackupSaver* backups, ClonePort& port,
                   CloneTimers& timers, RestartWaitTimer& restartTimer, JobListener& listener)
    : TransferJob(port, timers, listener), image_(image), options_(options),
      backups_(options.backup ? backups : nullptr), restartTimer_(restartTimer) {
    // Starting phase only; startSession's setPhase replaces it once start() runs.
    phase_ = JobPhase::BackupRead;
    // The list's first entry decides where start() begins: the backup read when a saver is held,
    // otherwise the write itself, with no restart wait before it.
    if (backups_ != nullptr)
        sessions_.push_back(JobPhase::BackupRead);
    sessions_.push_back(JobPhase::Write);
    // VerifyRead is listed only when verifying, though sessionCompleted reaches it through
    // options_.verify rather than through this list.
    if (options_.verify)
        sessions_.push_back(JobPhase::VerifyRead);
}

void WriteJob::start() {
    // A second start while a run is going is ignored.
    if (running())
        return;
    // Clears what a previous run left so the same job can run again; followOn_ false gives the
    // first session no extra handshake rounds.
    radio_ = RadioState::Untouched;
    backupPath_.clear();
    mismatch_.clear();
    radioBand_.reset();
    followOn_ = false;
    startSession(sessions_.front());
}

void WriteJob::startSession(JobPhase phase) {
    state_ = State::Session;
    // With FollowOnHandshakeRounds at 1, a session after a restart wait gets one automatic
    // handshake Retry before the listener is asked; a first session gets none.
    handshakeRoundsLeft_ = followOn_ ? FollowOnHandshakeRounds : 0;
    // The buffer of a read starts as the image, so the bytes no session transfers stay the image's.
    CloneListener& listener = *this;
    // Binding through the private CloneListener base sends the engine's callbacks to this job's
    // overrides below, not to the job's own listener.
    createEngine(directionOf(phase), image_, listener);
    // Set before begin() so that any callback raised inside begin() already sees the new phase.
    setPhase(phase);
    engine_->begin();
}

void WriteJob::waitThenRun(JobPhase next) {
    state_ = State::Waiting;
    afterWait_ = next;
    // Marks the coming session as a follow-on, which gives its handshake the extra round.
    followOn_ = true;
    setPhase(JobPhase::RestartWait);
    restartTimer_.startRestartWait(RestartWaitMs);
}

void WriteJob::restartWaitElapsed() {
    // A timer that fires after cancel, end or a state change is dropped.
    if (state_ != State::Waiting)
        return;
    startSession(afterWait_);
}

void WriteJob::progressChanged(int blocks) {
    if (state_ != State::Session)
        return;
    // The first block counted on the write marks the radio partly written; std::max never lowers a
    // higher state.
    if (phase_ == JobPhase::Write && blocks > 0)
        radio_ = std::max(radio_, RadioState::PartlyWritten);
    reportProgress(blocks);
}

void WriteJob::logAppended(std::string_view text) {
    listener_.logAppended(text);
}

void WriteJob::retryOrCancelAsked() {
    // A block command has gone out once the engine stands past the first block's send.
    if (phase_ == JobPhase::Write && engine_->cloneStep() >= clonewire::FirstBlockStep)
        radio_ = std::max(radio_, RadioState::PartlyWritten);
    // Only the handshake of a follow-on session is retried without asking, and only while rounds
    // remain; any other failure goes to the listener.
    if (followOn_ && engine_->cloneStep() == clonewire::HandshakeStep && handshakeRoundsLeft_ > 0) {
        // The radio may still be restarting: six more handshakes before anyone is asked.
        --handshakeRoundsLeft_;
        engine_->answer(CloneAnswer::Retry);
        return;
    }
    // answer() passes the reply on from AskingSession; transferEnded also accepts this state, so a
    // session that ends while the question is open is still handled.
    state_ = State::AskingSession;
    listener_.retryOrCancelAsked(sessionFailureReport(JobOutcome::Failed));
}

void WriteJob::transferCompleted() {
    // Written but not verified as soon as the write's transfer completes, before any verify read.
    if (phase_ == JobPhase::Write)
        radio_ = std::max(radio_, RadioState::WrittenNotVerified);
}

void WriteJob::portOpenFailed(std::string_view) {}

void WriteJob::transferEnded(CloneOutcome outcome) {
    // Outcomes arriving while waiting, saving, asking about the band or a mismatch, or after the
    // end are ignored.
    if (state_ != State::Session && state_ != State::AskingSession)
        return;
    switch (outcome) {
    case CloneOutcome::Completed:
        sessionCompleted();
        return;
    case CloneOutcome::Cancelled:
        end(sessionFailureReport(JobOutcome::Cancelled));
        return;
    case CloneOutcome::PortUnavailable:
        end(sessionFailureReport(JobOutcome::Failed));
        return;
    }
}

void WriteJob::sessionCompleted() {
    const DataImage& buffer = engine_->cloneBuffer();
    switch (phase_) {
    case JobPhase::BackupRead:
        state_ = State::SavingBackup;
        // Stays in SavingBackup until backupSaveEnded; backups_ is set here because a BackupRead
        // session is started only when a saver is held.
        backups_->startBackupSave(buffer);
        return;
    case JobPhase::Write:
        // With verify on, the read first waits out the radio's restart; without it the job ends as
        // Written, radio_ at WrittenNotVerified.
        if (options_.verify)
            waitThenRun(JobPhase::VerifyRead);
        else
            end(JobOutcome::Written, {});
        return;
    case JobPhase::VerifyRead:
        // Only the differing addresses within the transferred blocks are kept.
        mismatch_ =
            compareImages(image_, buffer, ComparedBytes::TransferredBlocks, Language::English).addresses;
        // The read-back copy stays for the report and for the mismatch text used when asking and
        // on cancel.
        verifyRead_ = buffer;
        if (mismatch_.empty()) {
            radio_ = RadioState::WrittenAndVerified;
            end(JobOutcome::WrittenAndVerified, {});
            return;
        }
        state_ = State::AskingMismatch;
        listener_.retryOrCancelAsked(report(JobOutcome::Failed, verifyMismatchText()));
        return;
    // Neither phase runs a session of this job, so nothing completes in them.
    case JobPhase::RestartWait:
    case JobPhase::Read:
        return;
    }
}

void WriteJob::backupSaveEnded(const BackupSaveResult& result) {
    if (state_ != State::SavingBackup)
        return;
    // A non-empty failure text means the save failed; the job ends before anything is written.
    if (!result.failure.empty()) {
        end(JobOutcome::BackupNotSaved, result.failure);
        return;
    }
    backupPath_ = result.path;
    listener_.backupSaved(backupPath_);
    // The radio already holds the image in every transferred block: nothing is written and radio_
    // stays Untouched.
    if (compareImages(engine_->cloneBuffer(), image_, ComparedBytes::TransferredBlocks, Language::English)
            .equal()) {
        end(JobOutcome::AlreadyEqual, {});
        return;
    }
    // A band that cannot be read from either side leaves bandChanges false, so it never blocks the
    // write.
    radioBand_ = RadioMemoryView(engine_->cloneBuffer()).band();
    const std::optional<BandEdges> imageBand = RadioMemoryView(image_).band();
    const bool bandChanges = radioBand_ && imageBand && *radioBand_ != *imageBand;
    // Example: radio 136–174, image 400–470 under Refuse ends with a message and nothing written;
    // under Allow both checks fall through to the write.
    if (bandChanges && options_.bandChange == BandChange::Refuse) {
        end(JobOutcome::BandDiffers, bandChangeMessage(*radioBand_, *imageBand, Language::English));
        return;
    }
    if (bandChanges && options_.bandChange == BandChange::Ask) {
        state_ = State::AskingBandChange;
        listener_.bandChangeAsked(report(JobOutcome::BandDiffers, {}));
        return;
    }
    waitThenRun(JobPhase::Write);
}

void WriteJob::answerBandChange(bool write) {
    if (state_ != State::AskingBandChange)
        return;
    if (write) {
        waitThenRun(JobPhase::Write);
        return;
    }
    // AskingBandChange is reached only when both bands were known, so the report's bands can be
    // dereferenced.
    const JobReport asked = report(JobOutcome::BandDiffers, {});
    end(JobOutcome::BandDiffers, bandChangeMessage(*asked.radioBand, *asked.imageBand, Language::English));
}

std::string WriteJob::verifyMismatchText() const {
    return verifyMismatchMessage(image_, verifyRead_, Language::English);
}

void WriteJob::answer(CloneAnswer answer) {
    // A session's Retry or Cancel goes to the engine; state_ returns to Session so its callbacks
    // are heeded again.
    if (state_ == State::AskingSession) {
        state_ = State::Session;
        engine_->answer(answer);
        return;
    }
    if (state_ != State::AskingMismatch)
        return;
    // Retry on a mismatch writes the whole image again after a restart wait, then verifies once
    // more.
    if (answer == CloneAnswer::Retry) {
        mismatch_.clear();
        waitThenRun(JobPhase::Write);
        return;
    }
    end(JobOutcome::Cancelled, verifyMismatchText());
}

void WriteJob::cancel() {
    if (!running())
        return;
    // Stops a pending wait so restartWaitElapsed cannot start a session after the end.
    restartTimer_.stopRestartWait();
    if (engine_) {
        // A block has gone out once the engine is past the first block's step, or on it but no
        // longer sending; on that step while Sending the radio counts as untouched.
        const bool blockSent =
            engine_->cloneStep() > clonewire::FirstBlockStep ||
            (engine_->cloneStep() == clonewire::FirstBlockStep && engine_->state() != CloneState::Sending);
        if (state_ == State::Session && phase_ == JobPhase::Write && blockSent)
            radio_ = std::max(radio_, RadioState::PartlyWritten);
        engine_->abandon();
    }
    end(JobOutcome::Cancelled, {});
}

JobReport WriteJob::report(JobOutcome outcome, std::string failure) const {
    JobReport report;
    report.outcome = outcome;
    report.radio = radio_;
    // During a restart wait the report names the session that comes next.
    report.phase = phase_ == JobPhase::RestartWait ? afterWait_ : phase_;
    report.failure = std::move(failure);
    report.backupPath = backupPath_;
    report.mismatch = mismatch_;
    report.radioBand = radioBand_;
    // Recomputed from the image each time; radioBand_ exists only after a backup read.
    report.imageBand = RadioMemoryView(image_).band();
    report.written = image_;
    report.verifyRead = verifyRead_;
    return report;
}

JobReport WriteJob::sessionFailureReport(JobOutcome outcome) const {
    JobReport failed = report(outcome, engine_->failureReason());
    // A failure reason while the port works marks the failure as the radio's; no reason gives
    // false.
    failed.radioFailure = !failed.failure.empty() && !engine_->portFailed();
    return failed;
}

void WriteJob::end(JobOutcome outcome, std::string failure) {
    end(report(outcome, std::move(failure)));
}

void WriteJob::end(const JobReport& report) {
    // Ended before the listener hears, so running() is already false inside jobEnded and start()
    // could run again from there.
    state_ = State::Ended;
    restartTimer_.stopRestartWait();
    listener_.jobEnded(report);
}

} // namespace r526
