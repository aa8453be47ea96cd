/*
 * Connects the core clone engine to the page. The constructor gives the engine the JavaScript port
 * and timers and this object as listener; the page forwards its timer, port and answer events to
 * the engine; and each listener callback becomes one call on the page object. The direction, read
 * or write, is fixed at construction.
 */
#include "web/WebClone.h"

#include "core/link/CloneWire.h"

namespace r526::web {

// Members are built in declaration order, host_, port_, timers_ and then engine_, so the port and
// timers already exist when the engine is given them.
WebClone::WebClone(bool write, const DataImage& image, emscripten::val host)
    : host_(host), port_(host["port"]), timers_(host),
      engine_(write ? CloneDirection::Write : CloneDirection::Read, image, port_, timers_, *this) {}

void WebClone::portEvent() {
    // The port's last event code is set to a receive before the engine hears of it, so an engine
    // that asks the port for its event sees the receive.
    port_.received();
    engine_.portEvent(ClonePort::EventReceive);
}

void WebClone::progressChanged(int blocks) {
    // The engine counts blocks; the page is given the percentage the core's wire rules derive from
    // that count.
    host_.call<void>("progress", clonewire::completionPercent(blocks));
}

void WebClone::beginEnabledChanged(bool enabled) {
    host_.call<void>("beginEnabled", enabled);
}

void WebClone::logAppended(std::string_view text) {
    host_.call<void>("log", std::string(text));
}

void WebClone::showDiagnosticLog(std::string_view log) {
    host_.call<void>("showLog", std::string(log));
}

void WebClone::retryOrCancelAsked() {
    host_.call<void>("ask", engine_.failureReason());
}

void WebClone::transferCompleted() {
    host_.call<void>("completed");
}

void WebClone::portOpenFailed(std::string_view reason) {
    host_.call<void>("openFailed", std::string(reason));
}

void WebClone::transferEnded(CloneOutcome outcome, bool) {
    // The outcome goes to the page as its enum's integer; the close-window flag is not passed on.
    host_.call<void>("ended", static_cast<int>(outcome));
}

} // namespace r526::web
