#pragma once

#include "core/image/DataImage.h"
#include "core/link/CloneListener.h"
#include "core/link/ClonePort.h"
#include "core/link/CloneTimers.h"
#include "core/link/CloneWire.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

// The clone transfer: reads the radio's memory into a clone buffer, or writes the buffer into the
// radio, as a strict command/reply exchange (handshake, identify, 47 blocks, end).
//
// The engine has no clock and never blocks. It is told when the user begins, when a timer runs out,
// when the port reports an event or vanishes, and what the user answered; it acts through
// ClonePort, CloneTimers and CloneListener. Every wait is a Wait timer, so Cancel acts at once.
//
//   (any state) --begin()--> open port --fails--> portOpenFailed, Idle
//                               |
//                               v
//   +------------------> Sending(s): Send 1 ms, then Wait 5 ms; discard input; write command s
//   |                       |                                   |
//   |                       | s < 130                           | s = 130
//   |                       v                                   v
//   |                    Awaiting(s) --Reply 100/800 ms--+   Completing: port closed,
//   |                       |                            |   transferCompleted()
//   |                       | data arrived (code 2)      |      |
//   |                       v                            |      v
//   |                    Checking(s): Wait 20 ms, then   |   Completed --Reply 1 ms--> transferEnded(
//   |                    up to 20 polls 40 ms apart;     |   Completed): Idle (diagnostics on) or Closed
//   |                    write: 100 ms ack recovery      |
//   |   good reply:         |            |               |
//   +---- next step --------+            | bad reply,    |
//   |                                    | device lost   |
//   |                                    v               |
//   |                                 Failed             |
//   |                                    |               |
//   |                                    | Reply 1 ms    |
//   |                                    v               v
//   |   s = 0, retries < 5:           TimedOut: error block in the log
//   +---- reopen port, s = 0 ------------+
//   |                                    | otherwise
//   |                                    v
//   +---- Retry: reopen, s = 0 ----- Prompting: retryOrCancelAsked()
//                                        |
//                                        +--Cancel--> port closed, transferEnded(Cancelled):
//                                                     Idle (diagnostics on) or Closed
//
//   abandon() (Cancel button, window closed) from any state: timers stopped, port closed, Closed.
//
// Data arriving outside Awaiting, or while a failure is pending, is ignored; stale bytes are
// discarded just before each command is written. On an echoing line, Checking begins only with the
// first byte after the command's echo. Steps 39-119 never occur: 38 is followed by 120.
enum class CloneState { Idle, Sending, Awaiting, Checking, Failed, Prompting, Completing, Completed, Closed };

enum class CloneAnswer { Retry, Cancel };

class CloneEngine {
  public:
    static constexpr int SendIntervalMs = 1;
    static constexpr int PreSendWaitMs = 5;
    static constexpr int FirstSettleWaitMs = 20;
    static constexpr int SettlePollIntervalMs = 40;
    static constexpr int SettlePolls = 20;
    static constexpr int AckWaitMs = 100;
    static constexpr int ImmediateMs = 1;
    static constexpr int MaxHandshakeRetries = 5;

    // The clone buffer is filled from the image here, once: Retry does not refill it.
    CloneEngine(CloneDirection direction, const DataImage& image, ClonePort& port, CloneTimers& timers,
                CloneListener& listener);

    void begin();
    void timerFired(CloneTimer timer);
    void portEvent(int eventCode);
    void portLost(std::string_view reason); // the port is already closed by its owner
    void answer(CloneAnswer answer);
    void abandon();
    void setDiagnosticsOn(bool on); // also clears the log

    CloneDirection direction() const { return direction_; }
    CloneState state() const { return state_; }
    int cloneStep() const { return cloneStep_; }
    int blocksDone() const { return blocksDone_; }
    int handshakeRetries() const { return handshakeRetries_; }
    bool transferCompleted() const { return transferCompleted_; }
    bool diagnosticsOn() const { return diagnosticsOn_; }
    const std::string& diagnosticLog() const { return diagnosticLog_; }
    // Why the last attempt failed, in words (for tools that report instead of asking).
    const std::string& failureReason() const { return failureReason_; }
    // Whether that failure was the port's (it could not be opened, or went away) rather than the
    // radio's: a reply that was wrong, incomplete or missing.
    bool portFailed() const { return portFailed_; }
    // Block k, byte j holds image address 8k + j, so the buffer has the image's own layout.
    const DataImage& cloneBuffer() const { return cloneBuffer_; }

  private:
    enum class WaitPurpose { None, PreSend, Settle, Acknowledge };

    void start(CloneTimer timer, int ms);
    void stop(CloneTimer timer);
    void stopAll();
    void appendLog(const std::string& text);
    void logSystemError();
    void clearLog();
    bool openPort();
    bool reopenPort();
    void resetProgress();
    void sendCommand();
    bool onlyEcho();
    int bytesReceived();
    void pollReply();
    void takeReply();
    void checkAcknowledge();
    void goodBlock();
    void nextCommand();
    enum class FailureSource { Radio, Port };
    void fail(std::string reason, FailureSource source);
    void replyTimedOut();
    void complete();
    void endTransfer(CloneOutcome outcome);
    void openFailed(const std::string& reason);

    CloneDirection direction_;
    DataImage cloneBuffer_;
    ClonePort& port_;
    CloneTimers& timers_;
    CloneListener& listener_;

    CloneState state_ = CloneState::Idle;
    WaitPurpose waitPurpose_ = WaitPurpose::None;
    bool sendTimerOn_ = false;
    bool replyTimerOn_ = false;
    bool waitTimerOn_ = false;

    std::int16_t cloneStep_ = 0;
    int expectedReplyLength_ = 0;
    bool transferCompleted_ = false;
    bool replyFailed_ = false;
    int handshakeRetries_ = 0;
    int polls_ = 0;
    int previousCount_ = 0;
    std::vector<std::uint8_t> sentCommand_;
    std::vector<std::uint8_t> echo_; // bytes taken in before the reply began: the command's echo
    int blocksDone_ = 0;
    bool diagnosticsOn_ = false;
    std::string diagnosticLog_;
    std::string failureReason_;
    bool portFailed_ = false;
};

} // namespace r526
