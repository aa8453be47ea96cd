#pragma once

#include "platform/QtCloneDriver.h"

#include <QEventLoop>

#include <functional>
#include <string>
#include <string_view>

namespace r526::platform {

// Runs a clone transfer to its end on the Qt event loop without asking anyone: where the dialog
// would ask "Check Connection. Retry or Cancel?", the runner answers Cancel, then repeats the whole
// transfer as often as it was allowed to. Needs a QCoreApplication.
class CloneRunner : private r526::CloneListener {
  public:
    struct Hooks {
        std::function<void(int attempt)> attemptStarted;
        std::function<void(int blocks)> progress;
        std::function<void(std::string_view text)> log; // the diagnostics log texts
    };
    struct Result {
        bool completed = false;
        std::string failure; // why the last attempt failed
        int attempts = 0;
    };

    // port: "COM1".."COM4" or a device path.
    CloneRunner(r526::CloneDirection direction, const r526::DataImage& image, const QString& port,
                Hooks hooks = {});

    // retries: whole transfers to repeat after a failed one. A port that cannot be opened ends at once.
    Result run(int retries = 0);
    // After a completed read: the image with the 47 transferred blocks from the radio.
    const r526::DataImage& cloneBuffer() const { return driver_.engine().cloneBuffer(); }

  private:
    void progressChanged(int blocks) override;
    void beginEnabledChanged(bool) override {}
    void logAppended(std::string_view text) override;
    void showDiagnosticLog(std::string_view) override {}
    void retryOrCancelAsked() override;
    void transferCompleted() override {}
    void portOpenFailed(std::string_view reason) override;
    void transferEnded(r526::CloneOutcome outcome, bool closeWindow) override;

    Hooks hooks_;
    QtCloneDriver driver_;
    QEventLoop loop_;
    r526::CloneOutcome outcome_ = r526::CloneOutcome::Cancelled;
    std::string openFailure_;
};

} // namespace r526::platform
