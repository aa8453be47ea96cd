#pragma once

#include <string_view>

namespace r526 {

enum class CloneOutcome {
    Completed,      // the end command went out
    Cancelled,      // Cancel at the Retry/Cancel question
    PortUnavailable // the port could not be opened (at Start, a handshake retry or Retry)
};

// What a clone transfer reports to whoever runs it (a transfer job, a test).
class CloneListener {
  public:
    virtual ~CloneListener() = default;

    // Blocks transferred so far: 0 after a reset, then 1 to 47.
    virtual void progressChanged(int blocks) = 0;
    // Every diagnostics text as it is produced (CR LF line ends), whether or not the
    // diagnostics display is on; used for traces.
    virtual void logAppended(std::string_view text) = 0;
    // The diagnostics box is to show this text ("" clears it).
    virtual void showDiagnosticLog(std::string_view log) = 0;
    // The transfer failed: ask "Check Connection. Retry or Cancel?" and answer through
    // CloneEngine::answer, at once or later.
    virtual void retryOrCancelAsked() = 0;
    // The end command went out and the port is closed. A read's result is CloneEngine::cloneBuffer().
    // The engine continues when this returns.
    virtual void transferCompleted() = 0;
    virtual void portOpenFailed(std::string_view reason) = 0;
    // The transfer is over: the engine stands Idle when its diagnostics are on or the port could
    // not be opened (ready for another begin), else Closed.
    virtual void transferEnded(CloneOutcome outcome) = 0;
};

} // namespace r526
