#include "core/link/WriteJob.h"

#include "core/link/VerifyMismatch.h"
#include "core/text/Catalogue.h"

#include <algorithm>

namespace r526 {

namespace {

CloneDirection directionOf(WritePhase phase) {
    return phase == WritePhase::Write ? CloneDirection::Write : CloneDirection::Read;
}

} // namespace

WriteJob::WriteJob(const DataImage& image, Options options, BackupSaver* backups, ClonePort& port,
                   CloneTimers& timers, RestartWaitTimer& restartTimer, WriteJobListener& listener)
    : image_(image), options_(options), backups_(options.backup ? backups : nullptr), port_(port),
      timers_(timers), restartTimer_(restartTimer), listener_(listener) {
    if (backups_ != nullptr)
        sessions_.push_back(WritePhase::BackupRead);
    sessions_.push_back(WritePhase::Write);
    if (options_.verify)
        sessions_.push_back(WritePhase::VerifyRead);
}

WriteJob::~WriteJob() {
    if (engine_)
        engine_->abandon();
}

void WriteJob::start() {
    if (running())
        return;
    radio_ = RadioState::Untouched;
    backupPath_.clear();
    mismatch_.clear();
    followOn_ = false;
    startSession(sessions_.front());
}

void WriteJob::setPhase(WritePhase phase) {
    phase_ = phase;
    listener_.phaseChanged(phase);
}

int WriteJob::sessionIndex(WritePhase phase) const {
    const auto found = std::find(sessions_.begin(), sessions_.end(), phase);
    return static_cast<int>(found - sessions_.begin());
}

void WriteJob::startSession(WritePhase phase) {
    state_ = State::Session;
    handshakeRoundsLeft_ = followOn_ ? FollowOnHandshakeRounds : 0;
    // The buffer of a read starts as the image, so the bytes no session transfers stay the image's.
    CloneListener& listener = *this;
    engine_ = std::make_unique<CloneEngine>(directionOf(phase), image_, port_, timers_, listener);
    setPhase(phase);
    engine_->begin();
}

void WriteJob::waitThenRun(WritePhase next) {
    state_ = State::Waiting;
    afterWait_ = next;
    followOn_ = true;
    setPhase(WritePhase::RestartWait);
    restartTimer_.startRestartWait(RestartWaitMs);
}

void WriteJob::restartWaitElapsed() {
    if (state_ != State::Waiting)
        return;
    startSession(afterWait_);
}

void WriteJob::timerFired(CloneTimer timer) {
    if (engine_)
        engine_->timerFired(timer);
}

void WriteJob::portEvent(int eventCode) {
    if (engine_)
        engine_->portEvent(eventCode);
}

void WriteJob::portLost(std::string_view reason) {
    if (engine_)
        engine_->portLost(reason);
}

void WriteJob::progressChanged(int blocks) {
    if (state_ != State::Session)
        return;
    if (phase_ == WritePhase::Write && blocks > 0)
        radio_ = std::max(radio_, RadioState::PartlyWritten);
    const int sessions = static_cast<int>(sessions_.size());
    const int done = sessionIndex(phase_) * clonewire::TransferredBlocks + blocks;
    listener_.progressChanged(phase_, clonewire::completionPercent(blocks),
                              done * 100 / (sessions * clonewire::TransferredBlocks));
}

void WriteJob::logAppended(std::string_view text) {
    listener_.logAppended(text);
}

void WriteJob::retryOrCancelAsked() {
    // A block command has gone out once the engine stands past the first block's send.
    if (phase_ == WritePhase::Write && engine_->cloneStep() >= clonewire::FirstBlockStep)
        radio_ = std::max(radio_, RadioState::PartlyWritten);
    if (followOn_ && engine_->cloneStep() == clonewire::HandshakeStep && handshakeRoundsLeft_ > 0) {
        // The radio may still be restarting: six more handshakes before anyone is asked.
        --handshakeRoundsLeft_;
        engine_->answer(CloneAnswer::Retry);
        return;
    }
    state_ = State::AskingSession;
    listener_.retryOrCancelAsked(sessionFailureReport(WriteJobOutcome::Failed));
}

void WriteJob::transferCompleted() {
    if (phase_ == WritePhase::Write)
        radio_ = std::max(radio_, RadioState::WrittenNotVerified);
}

void WriteJob::portOpenFailed(std::string_view) {}

void WriteJob::transferEnded(CloneOutcome outcome, bool) {
    if (state_ != State::Session && state_ != State::AskingSession)
        return;
    switch (outcome) {
    case CloneOutcome::Completed:
        sessionCompleted();
        return;
    case CloneOutcome::Cancelled:
        end(sessionFailureReport(WriteJobOutcome::Cancelled));
        return;
    case CloneOutcome::PortUnavailable:
        end(sessionFailureReport(WriteJobOutcome::Failed));
        return;
    }
}

void WriteJob::sessionCompleted() {
    const DataImage& buffer = engine_->cloneBuffer();
    switch (phase_) {
    case WritePhase::BackupRead:
        state_ = State::SavingBackup;
        backups_->startBackupSave(buffer);
        return;
    case WritePhase::Write:
        if (options_.verify)
            waitThenRun(WritePhase::VerifyRead);
        else
            end(WriteJobOutcome::Written, {});
        return;
    case WritePhase::VerifyRead:
        mismatch_ =
            compareImages(image_, buffer, ComparedBytes::TransferredBlocks, Language::English).addresses;
        if (mismatch_.empty()) {
            radio_ = RadioState::WrittenAndVerified;
            end(WriteJobOutcome::WrittenAndVerified, {});
            return;
        }
        state_ = State::AskingMismatch;
        listener_.retryOrCancelAsked(report(WriteJobOutcome::Failed, verifyMismatchText()));
        return;
    case WritePhase::RestartWait:
        return;
    }
}

void WriteJob::backupSaveEnded(const BackupSaveResult& result) {
    if (state_ != State::SavingBackup)
        return;
    if (!result.failure.empty()) {
        end(WriteJobOutcome::BackupNotSaved, result.failure);
        return;
    }
    backupPath_ = result.path;
    listener_.backupSaved(backupPath_);
    if (compareImages(engine_->cloneBuffer(), image_, ComparedBytes::TransferredBlocks, Language::English)
            .equal()) {
        end(WriteJobOutcome::AlreadyEqual, {});
        return;
    }
    waitThenRun(WritePhase::Write);
}

std::string WriteJob::verifyMismatchText() const {
    return verifyMismatchMessage(mismatch_, Language::English);
}

void WriteJob::answer(CloneAnswer answer) {
    if (state_ == State::AskingSession) {
        state_ = State::Session;
        engine_->answer(answer);
        return;
    }
    if (state_ != State::AskingMismatch)
        return;
    if (answer == CloneAnswer::Retry) {
        mismatch_.clear();
        waitThenRun(WritePhase::Write);
        return;
    }
    end(WriteJobOutcome::Cancelled, verifyMismatchText());
}

void WriteJob::cancel() {
    if (!running())
        return;
    restartTimer_.stopRestartWait();
    if (engine_) {
        const bool blockSent =
            engine_->cloneStep() > clonewire::FirstBlockStep ||
            (engine_->cloneStep() == clonewire::FirstBlockStep && engine_->state() != CloneState::Sending);
        if (state_ == State::Session && phase_ == WritePhase::Write && blockSent)
            radio_ = std::max(radio_, RadioState::PartlyWritten);
        engine_->abandon();
    }
    end(WriteJobOutcome::Cancelled, {});
}

WriteJobReport WriteJob::report(WriteJobOutcome outcome, std::string failure) const {
    WriteJobReport report;
    report.outcome = outcome;
    report.radio = radio_;
    report.phase = phase_ == WritePhase::RestartWait ? afterWait_ : phase_;
    report.failure = std::move(failure);
    report.backupPath = backupPath_;
    report.mismatch = mismatch_;
    return report;
}

WriteJobReport WriteJob::sessionFailureReport(WriteJobOutcome outcome) const {
    WriteJobReport failed = report(outcome, engine_->failureReason());
    failed.radioFailure = !failed.failure.empty() && !engine_->portFailed();
    return failed;
}

void WriteJob::end(WriteJobOutcome outcome, std::string failure) {
    end(report(outcome, std::move(failure)));
}

void WriteJob::end(const WriteJobReport& report) {
    state_ = State::Ended;
    restartTimer_.stopRestartWait();
    listener_.jobEnded(report);
}

} // namespace r526
