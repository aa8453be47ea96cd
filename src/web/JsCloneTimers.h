#pragma once

#include "core/link/CloneTimers.h"
#include "core/link/JobListener.h"

#include <emscripten/val.h>

namespace r526::web {

// The transfer's timers, run by the page with browser timers: the page object's
// startTimer(timer, ms) / stopTimer(timer) (0 Send, 1 Reply, 2 Wait) and
// startRestartWait(ms) / stopRestartWait(); when one runs out the page tells the transfer.
class JsCloneTimers : public CloneTimers, public RestartWaitTimer {
  public:
    explicit JsCloneTimers(emscripten::val host) : host_(std::move(host)) {}

    void startTimer(CloneTimer timer, int milliseconds) override;
    void stopTimer(CloneTimer timer) override;
    void startRestartWait(int milliseconds) override;
    void stopRestartWait() override;

  private:
    emscripten::val host_;
};

} // namespace r526::web
