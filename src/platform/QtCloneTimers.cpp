/*
 * Turns the three clone timers into precise single-shot QTimers. Each timeout reports its
 * CloneTimer to the one callback given at construction. startTimer and stopTimer pick the matching
 * QTimer.
 */
#include "platform/QtCloneTimers.h"

#include <utility>

namespace r526::platform {

QtCloneTimers::QtCloneTimers(std::function<void(r526::CloneTimer)> fired) {
    const std::pair<QTimer*, r526::CloneTimer> timers[] = {{&sendTimer_, r526::CloneTimer::Send},
                                                           {&replyTimer_, r526::CloneTimer::Reply},
                                                           {&waitTimer_, r526::CloneTimer::Wait}};
    for (auto [qtimer, which] : timers) {
        qtimer->setSingleShot(true);
        qtimer->setTimerType(Qt::PreciseTimer);
        // `which` is copied by name because a structured binding cannot be captured directly. Each
        // lambda holds its own copy of `fired`.
        QObject::connect(qtimer, &QTimer::timeout, [fired, which = which] { fired(which); });
    }
}

QTimer& QtCloneTimers::timer(r526::CloneTimer which) {
    switch (which) {
    case r526::CloneTimer::Send:
        return sendTimer_;
    case r526::CloneTimer::Reply:
        return replyTimer_;
    case r526::CloneTimer::Wait:
        // Wait breaks out to the final return, so any value outside the three named ones also
        // selects the wait timer.
        break;
    }
    return waitTimer_;
}

void QtCloneTimers::startTimer(r526::CloneTimer which, int milliseconds) {
    // Starting a timer that is already running restarts it with the new interval.
    timer(which).start(milliseconds);
}

void QtCloneTimers::stopTimer(r526::CloneTimer which) {
    timer(which).stop();
}

} // namespace r526::platform
