/*
 * Runs one clone transfer as a state machine that only reacts. Each call to begin, timerFired,
 * portEvent, portLost or answer moves it one step and arms a timer for the next. All outward
 * effects go through the port, the timers and the listener. Each step sends one command built for
 * cloneStep_, waits until the reply stops growing, then goes to the next step or fails. Every
 * failure, whether a bad reply, a lost device or a timeout, ends in replyTimedOut, which logs it
 * and then either retries the handshake or asks the user. A finished transfer also passes through
 * replyTimedOut, steered there by transferCompleted_.
 */
#include "core/link/CloneEngine.h"

#include "core/link/CloneLog.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace r526 {

namespace {

// Block steps are named by their image address in hex; for example the step of block 2 gives
// "block 0x010" (2 × 8 = 16).
std::string stepName(int step) {
    if (step == clonewire::HandshakeStep)
        return "the handshake";
    if (step == clonewire::IdentifyStep)
        return "the identification";
    if (step == clonewire::EndStep)
        return "the end command";
    char text[32];
    std::snprintf(text, sizeof text, "block 0x%03X", clonewire::blockOfStep(step) * clonewire::BlockSize);
    return text;
}

} // namespace

CloneEngine::CloneEngine(CloneDirection direction, const DataImage& image, ClonePort& port,
                         CloneTimers& timers, CloneListener& listener)
    : direction_(direction), cloneBuffer_(image), port_(port), timers_(timers), listener_(listener) {}

// The on-flags let timerFired ignore a timer that fires after it was stopped.
void CloneEngine::start(CloneTimer timer, int ms) {
    switch (timer) {
    case CloneTimer::Send:
        sendTimerOn_ = true;
        break;
    case CloneTimer::Reply:
        replyTimerOn_ = true;
        break;
    case CloneTimer::Wait:
        waitTimerOn_ = true;
        break;
    }
    timers_.startTimer(timer, ms);
}

void CloneEngine::stop(CloneTimer timer) {
    switch (timer) {
    case CloneTimer::Send:
        sendTimerOn_ = false;
        break;
    case CloneTimer::Reply:
        replyTimerOn_ = false;
        break;
    case CloneTimer::Wait:
        waitTimerOn_ = false;
        // Clearing the purpose means a late Wait expiry can never dispatch to an old handler.
        waitPurpose_ = WaitPurpose::None;
        break;
    }
    timers_.stopTimer(timer);
}

void CloneEngine::stopAll() {
    stop(CloneTimer::Send);
    stop(CloneTimer::Reply);
    stop(CloneTimer::Wait);
}

void CloneEngine::logSystemError() {
    const std::string text = port_.systemError();
    if (!text.empty())
        appendLog(clonelog::systemLine(text));
}

void CloneEngine::appendLog(const std::string& text) {
    if (diagnosticsOn_)
        diagnosticLog_ += text;
    listener_.logAppended(text);
}

void CloneEngine::clearLog() {
    diagnosticLog_.clear();
    listener_.showDiagnosticLog("");
}

void CloneEngine::setDiagnosticsOn(bool on) {
    diagnosticsOn_ = on;
    diagnosticLog_.clear();
}

void CloneEngine::resetProgress() {
    blocksDone_ = 0;
    listener_.progressChanged(0);
}

bool CloneEngine::openPort() {
    port_.setBufferSizes(clonewire::InputBufferSize, clonewire::OutputBufferSize);
    port_.setSettings(clonewire::LineSettings);
    return reopenPort();
}

// Both buffers are emptied after each open, so bytes from an earlier attempt cannot be taken as a
// reply.
bool CloneEngine::reopenPort() {
    if (port_.isOpen())
        port_.close();
    if (auto error = port_.open()) {
        openFailed(*error);
        return false;
    }
    port_.discardInput();
    port_.discardOutput();
    port_.setBinaryInput();
    return true;
}

// Always leaves the engine Idle, whatever the diagnostics setting, and reports PortUnavailable.
void CloneEngine::openFailed(const std::string& reason) {
    stopAll();
    logSystemError();
    if (port_.isOpen())
        port_.close();
    failureReason_ = reason;
    portFailed_ = true;
    state_ = CloneState::Idle;
    listener_.portOpenFailed(reason);
    listener_.transferEnded(CloneOutcome::PortUnavailable);
}

void CloneEngine::begin() {
    stopAll();
    failureReason_.clear();
    // openFailed has already reported the outcome, so nothing else is reset.
    if (!openPort())
        return;
    cloneStep_ = clonewire::HandshakeStep;
    transferCompleted_ = false;
    replyFailed_ = false;
    handshakeRetries_ = 0;
    resetProgress();
    clearLog();
    state_ = CloneState::Sending;
    start(CloneTimer::Send, SendIntervalMs);
}

// Send does not write at once: it hands over to a 5 ms PreSend wait, so every pause is a Wait that
// abandon can cancel.
void CloneEngine::timerFired(CloneTimer timer) {
    switch (timer) {
    case CloneTimer::Send:
        if (!sendTimerOn_)
            return;
        stop(CloneTimer::Send);
        waitPurpose_ = WaitPurpose::PreSend;
        start(CloneTimer::Wait, PreSendWaitMs);
        return;
    case CloneTimer::Reply:
        if (replyTimerOn_)
            replyTimedOut();
        return;
    case CloneTimer::Wait: {
        if (!waitTimerOn_)
            return;
        // The purpose is copied and cleared before dispatch, because each handler may set a new
        // purpose and start Wait again.
        const WaitPurpose purpose = waitPurpose_;
        waitTimerOn_ = false;
        waitPurpose_ = WaitPurpose::None;
        if (purpose == WaitPurpose::PreSend)
            sendCommand();
        else if (purpose == WaitPurpose::Settle)
            pollReply();
        else if (purpose == WaitPurpose::Acknowledge)
            checkAcknowledge();
        return;
    }
    }
}

void CloneEngine::sendCommand() {
    const std::vector<std::uint8_t> command = clonewire::buildCommand(cloneStep_, direction_, cloneBuffer_);
    // Stale input goes before the command is written, so no byte of its reply can be lost.
    port_.discardInput();
    sentCommand_ = command;
    echo_.clear();
    // The handshake goes out as text, but the log and the echo check use the built command bytes.
    if (cloneStep_ == clonewire::HandshakeStep)
        port_.writeText(clonewire::Handshake);
    else
        port_.writeBytes(command);
    expectedReplyLength_ = clonewire::expectedReplyLength(cloneStep_, direction_);
    // The end command expects no reply, so no reply timer is armed and the transfer completes
    // right away.
    if (cloneStep_ != clonewire::EndStep)
        start(CloneTimer::Reply, clonewire::replyTimeoutMs(cloneStep_));
    // A threshold of one byte makes the port report each arrival, so Checking can begin at the
    // first byte of the reply.
    port_.setReceiveThreshold(1);
    appendLog(clonelog::sentLine(command));
    if (cloneStep_ == clonewire::EndStep) {
        complete();
        return;
    }
    state_ = CloneState::Awaiting;
}

void CloneEngine::portEvent(int eventCode) {
    // Arrivals are ignored once fail has run and until the Reply timer carries the failure on, and
    // also outside Awaiting.
    if (replyFailed_ || state_ != CloneState::Awaiting)
        return;
    if (eventCode != ClonePort::EventReceive || expectedReplyLength_ == 0)
        return;
    if (onlyEcho())
        return;
    // From here on the settle polls decide the outcome, so the reply timeout no longer applies.
    stop(CloneTimer::Reply);
    state_ = CloneState::Checking;
    polls_ = 0;
    previousCount_ = 0;
    waitPurpose_ = WaitPurpose::Settle;
    start(CloneTimer::Wait, FirstSettleWaitMs);
}

// A line that echoes (a loopback cable) returns the command before the radio answers: the settle
// wait starts at the first byte that is not the command's own echo, so the radio's reply gets the
// whole wait however long the command is. The echo is taken in and kept; it stays part of what
// was received in answer to the command, and no reply to the command has begun while everything
// received so far is the command's first bytes.
bool CloneEngine::onlyEcho() {
    const std::vector<std::uint8_t> arrived = port_.readWaiting();
    echo_.insert(echo_.end(), arrived.begin(), arrived.end());
    return echo_.size() <= sentCommand_.size() &&
           std::equal(echo_.begin(), echo_.end(), sentCommand_.begin());
}

// Bytes already read while checking for the echo are counted along with those still waiting.
int CloneEngine::bytesReceived() {
    return static_cast<int>(echo_.size()) + port_.bytesWaiting();
}

// A reply is taken when it has at least the expected length and did not change between two polls.
// For a 12-byte read reply, counts of 7, 12 and 12 take it on the third poll. Because
// previousCount_ starts at 0, the first poll never takes it.
void CloneEngine::pollReply() {
    // The limit is checked before polling again, so the 21st expiry fails and reports the count
    // from the last poll.
    if (polls_ == SettlePolls) {
        fail("the reply to " + stepName(cloneStep_) + " came incomplete: " + std::to_string(previousCount_) +
                 " of " + std::to_string(expectedReplyLength_) + " bytes",
             FailureSource::Radio);
        return;
    }
    const int count = bytesReceived();
    ++polls_;
    if (count >= expectedReplyLength_ && count == previousCount_) {
        takeReply();
        return;
    }
    previousCount_ = count;
    waitPurpose_ = WaitPurpose::Settle;
    start(CloneTimer::Wait, SettlePollIntervalMs);
}

// The reply is the last expectedReplyLength bytes received, so any leading echo is skipped. The
// identify reply's content is not checked.
void CloneEngine::takeReply() {
    std::vector<std::uint8_t> received = std::exchange(echo_, {});
    const std::vector<std::uint8_t> rest = port_.readWaiting();
    received.insert(received.end(), rest.begin(), rest.end());
    appendLog(clonelog::receivedLine(received));
    if (static_cast<int>(received.size()) < expectedReplyLength_) {
        fail("the reply to " + stepName(cloneStep_) + " came incomplete", FailureSource::Radio);
        return;
    }
    const auto reply = received.end() - expectedReplyLength_;
    if (cloneStep_ == clonewire::HandshakeStep) {
        if (*reply != clonewire::Ack) {
            fail("the radio did not accept the handshake", FailureSource::Radio);
            return;
        }
        cloneStep_ = clonewire::IdentifyStep;
        nextCommand();
        return;
    }
    if (cloneStep_ == clonewire::IdentifyStep) {
        cloneStep_ = clonewire::FirstBlockStep;
        nextCommand();
        return;
    }
    if (direction_ == CloneDirection::Read) {
        const int address = clonewire::blockOfStep(cloneStep_) * clonewire::BlockSize;
        // The last BlockSize bytes of a read reply are the data, stored at the block's own address
        // in the buffer.
        std::copy(received.end() - clonewire::BlockSize, received.end(), cloneBuffer_.data() + address);
        goodBlock();
        return;
    }
    if (*reply == clonewire::Ack) {
        goodBlock();
        return;
    }
    // A write reply that is not Ack gets another 100 ms for a late acknowledgement.
    waitPurpose_ = WaitPurpose::Acknowledge;
    start(CloneTimer::Wait, AckWaitMs);
}

void CloneEngine::checkAcknowledge() {
    // Silence after the wait is a failure; if bytes arrive and the last one is not Ack, the engine
    // waits again.
    if (port_.bytesWaiting() == 0) {
        fail("the radio did not acknowledge " + stepName(cloneStep_), FailureSource::Radio);
        return;
    }
    const std::vector<std::uint8_t> late = port_.readWaiting();
    if (!late.empty() && late.back() == clonewire::Ack) {
        goodBlock();
        return;
    }
    waitPurpose_ = WaitPurpose::Acknowledge;
    start(CloneTimer::Wait, AckWaitMs);
}

// Only block steps reach this point, so blocksDone_ counts blocks; handshake and identify advance
// through nextCommand.
void CloneEngine::goodBlock() {
    ++blocksDone_;
    listener_.progressChanged(blocksDone_);
    cloneStep_ = static_cast<std::int16_t>(clonewire::nextStep(cloneStep_));
    nextCommand();
}

void CloneEngine::nextCommand() {
    state_ = CloneState::Sending;
    start(CloneTimer::Send, SendIntervalMs);
}

// The failure is not reported here. replyFailed_ blocks port events, and the 1 ms Reply timer
// sends the engine into replyTimedOut, so all failures share one path; starting the running Reply
// timer simply restarts it.
void CloneEngine::fail(std::string reason, FailureSource source) {
    failureReason_ = std::move(reason);
    portFailed_ = source == FailureSource::Port;
    replyFailed_ = true;
    stop(CloneTimer::Send);
    stop(CloneTimer::Wait);
    state_ = CloneState::Failed;
    start(CloneTimer::Reply, ImmediateMs);
}

// A lost device matters only during an exchange; in other states it is ignored.
void CloneEngine::portLost(std::string_view reason) {
    switch (state_) {
    case CloneState::Sending:
    case CloneState::Awaiting:
    case CloneState::Checking:
        logSystemError();
        fail(std::string(reason), FailureSource::Port);
        return;
    default:
        return;
    }
}

void CloneEngine::replyTimedOut() {
    // A reason is built only for a real timeout, since fail has already set one. Echo bytes are
    // logged so the diagnostics show what did arrive.
    if (state_ == CloneState::Awaiting) {
        failureReason_ = "no reply to " + stepName(cloneStep_) + " within " +
                         std::to_string(clonewire::replyTimeoutMs(cloneStep_)) + " ms";
        portFailed_ = false;
        if (!echo_.empty())
            appendLog(clonelog::receivedLine(std::exchange(echo_, {})));
    }
    replyFailed_ = false;
    stopAll();

    if (transferCompleted_) {
        appendLog(clonelog::completeBlock());
        if (diagnosticsOn_)
            listener_.showDiagnosticLog(diagnosticLog_);
        endTransfer(CloneOutcome::Completed);
        return;
    }

    appendLog(clonelog::errorBlock(cloneStep_, sendTimerOn_, port_.bytesWaiting(), port_.outputCount(),
                                   port_.lastEventCode()));
    listener_.showDiagnosticLog(diagnosticLog_);

    // Only the handshake is retried automatically, up to five times, by reopening the port. If
    // reopening fails, openFailed has already ended the transfer.
    if (handshakeRetries_ < MaxHandshakeRetries && cloneStep_ == clonewire::HandshakeStep) {
        ++handshakeRetries_;
        if (!reopenPort())
            return;
        state_ = CloneState::Sending;
        start(CloneTimer::Send, SendIntervalMs);
        return;
    }

    state_ = CloneState::Prompting;
    listener_.retryOrCancelAsked();
}

void CloneEngine::answer(CloneAnswer answer) {
    if (state_ != CloneState::Prompting)
        return;
    // Retry starts again from the handshake with the same clone buffer; progress and the log are
    // cleared first.
    if (answer == CloneAnswer::Retry) {
        resetProgress();
        if (!reopenPort())
            return;
        cloneStep_ = clonewire::HandshakeStep;
        clearLog();
        handshakeRetries_ = 0;
        failureReason_.clear();
        state_ = CloneState::Sending;
        start(CloneTimer::Send, SendIntervalMs);
        return;
    }
    stopAll();
    if (port_.isOpen())
        port_.close();
    endTransfer(CloneOutcome::Cancelled);
}

// Closing the port lets the queued end command go out. The listener may call abandon or begin
// inside transferCompleted, and the state check below detects that. Otherwise the 1 ms Reply timer
// finishes through replyTimedOut's completed branch.
void CloneEngine::complete() {
    stop(CloneTimer::Send);
    stop(CloneTimer::Reply);
    if (port_.isOpen())
        port_.close();
    state_ = CloneState::Completing;
    listener_.transferCompleted();
    if (state_ != CloneState::Completing)
        return; // abandoned or restarted while the completion was being shown
    transferCompleted_ = true;
    state_ = CloneState::Completed;
    start(CloneTimer::Reply, ImmediateMs);
}

void CloneEngine::endTransfer(CloneOutcome outcome) {
    // With diagnostics on the engine stays Idle and can be begun again; otherwise it is Closed.
    state_ = diagnosticsOn_ ? CloneState::Idle : CloneState::Closed;
    listener_.transferEnded(outcome);
}

void CloneEngine::abandon() {
    stopAll();
    replyFailed_ = false;
    if (port_.isOpen())
        port_.close();
    state_ = CloneState::Closed;
}

} // namespace r526
