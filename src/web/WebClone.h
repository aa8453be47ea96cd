#pragma once

#include "core/link/CloneEngine.h"
#include "web/JsClonePort.h"
#include "web/JsCloneTimers.h"

#include <emscripten/val.h>

namespace r526::web {

// A plain read or write of the radio in the page: the core's clone engine driven by browser timers
// and a port object of the page. The page object `host` carries the port (host.port), the timers
// (see JsCloneTimers) and hears progress(percent), beginEnabled(on), log(text), showLog(text),
// ask(failure), completed(), openFailed(reason) and ended(outcome) (0 completed, 1 cancelled,
// 2 port unavailable).
class WebClone : private CloneListener {
  public:
    WebClone(bool write, const DataImage& image, emscripten::val host);

    void begin() { engine_.begin(); }
    void timerFired(int timer) { engine_.timerFired(static_cast<CloneTimer>(timer)); }
    void portEvent();
    void portLost(const std::string& reason) { engine_.portLost(reason); }
    void answer(bool retry) { engine_.answer(retry ? CloneAnswer::Retry : CloneAnswer::Cancel); }
    void abandon() { engine_.abandon(); }
    void setDiagnosticsOn(bool on) { engine_.setDiagnosticsOn(on); }

    int state() const { return static_cast<int>(engine_.state()); }
    const std::string& failureReason() const { return engine_.failureReason(); }
    bool portFailed() const { return engine_.portFailed(); }
    // What a read brought: the image with the transferred blocks as the radio holds them.
    const DataImage& result() const { return engine_.cloneBuffer(); }

  private:
    void progressChanged(int blocks) override;
    void beginEnabledChanged(bool enabled) override;
    void logAppended(std::string_view text) override;
    void showDiagnosticLog(std::string_view log) override;
    void retryOrCancelAsked() override;
    void transferCompleted() override;
    void portOpenFailed(std::string_view reason) override;
    void transferEnded(CloneOutcome outcome, bool closeWindow) override;

    emscripten::val host_;
    JsClonePort port_;
    JsCloneTimers timers_;
    CloneEngine engine_;
};

} // namespace r526::web
