/*
 * Runs a clone transfer synchronously by spinning a private event loop for each attempt. run
 * starts the engine from inside the loop, and the listener callbacks forward progress and log text
 * to the hooks, answer every retry prompt with Cancel, and quit the loop when the transfer ends.
 * The outcome stored at that moment decides whether run returns, stops, or starts the next
 * attempt.
 */
#include "platform/CloneRunner.h"

#include <QTimer>

namespace r526::platform {

CloneRunner::CloneRunner(r526::CloneDirection direction, const r526::DataImage& image, const QString& port,
                         Hooks hooks)
    : hooks_(std::move(hooks)), driver_(direction, image, port, *this) {}

CloneRunner::Result CloneRunner::run(int retries) {
    Result result;
    // retries 2 gives attempts 1, 2 and 3; a negative count runs none and returns attempts 0.
    for (int attempt = 1; attempt <= retries + 1; ++attempt) {
        result.attempts = attempt;
        if (hooks_.attemptStarted)
            hooks_.attemptStarted(attempt);
        // Begin is queued into the loop so the engine starts only once exec is running and
        // transferEnded can quit it.
        QTimer::singleShot(0, &loop_, [this] { driver_.engine().begin(); });
        loop_.exec();
        if (outcome_ == r526::CloneOutcome::Completed) {
            result.completed = true;
            result.failure.clear();
            return result;
        }
        if (outcome_ == r526::CloneOutcome::PortUnavailable) {
            // The reason saved by portOpenFailed; no further attempt is made.
            result.failure = openFailure_;
            return result;
        }
        // Overwritten by each failed attempt, so the result keeps the last one's reason.
        result.failure = driver_.engine().failureReason();
    }
    return result;
}

void CloneRunner::progressChanged(int blocks) {
    if (hooks_.progress)
        hooks_.progress(blocks);
}

void CloneRunner::logAppended(std::string_view text) {
    if (hooks_.log)
        hooks_.log(text);
}

void CloneRunner::retryOrCancelAsked() {
    // Queued as well, so the answer reaches the engine after its prompt callback has returned.
    QTimer::singleShot(0, &loop_, [this] { driver_.engine().answer(r526::CloneAnswer::Cancel); });
}

void CloneRunner::portOpenFailed(std::string_view reason) {
    openFailure_ = std::string(reason);
}

void CloneRunner::transferEnded(r526::CloneOutcome outcome, bool) {
    outcome_ = outcome;
    loop_.quit();
}

} // namespace r526::platform
