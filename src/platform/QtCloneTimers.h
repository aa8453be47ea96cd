#pragma once

#include "core/link/CloneTimers.h"

#include <QTimer>

#include <functional>

namespace r526::platform {

// The three timers of a clone session (send, reply, wait) as precise single-shot QTimers on the
// event loop. When one runs out, `fired` is told which; the session's owner hands that on to its
// engine. Used by every driver of clone sessions, so they all keep the same timing.
class QtCloneTimers : public r526::CloneTimers {
  public:
    explicit QtCloneTimers(std::function<void(r526::CloneTimer)> fired);

    void startTimer(r526::CloneTimer timer, int milliseconds) override;
    void stopTimer(r526::CloneTimer timer) override;

  private:
    QTimer& timer(r526::CloneTimer timer);

    QTimer sendTimer_;
    QTimer replyTimer_;
    QTimer waitTimer_;
};

} // namespace r526::platform
