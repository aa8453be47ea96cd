/*
 * Forwards each timer request to the page object, passing the timer as its enum's integer value so
 * the page can tell the timers apart, and passing the restart wait through its own pair of calls.
 */
#include "web/JsCloneTimers.h"

namespace r526::web {

void JsCloneTimers::startTimer(CloneTimer timer, int milliseconds) {
    host_.call<void>("startTimer", static_cast<int>(timer), milliseconds);
}

void JsCloneTimers::stopTimer(CloneTimer timer) {
    host_.call<void>("stopTimer", static_cast<int>(timer));
}

void JsCloneTimers::startRestartWait(int milliseconds) {
    host_.call<void>("startRestartWait", milliseconds);
}

void JsCloneTimers::stopRestartWait() {
    host_.call<void>("stopRestartWait");
}

} // namespace r526::web
