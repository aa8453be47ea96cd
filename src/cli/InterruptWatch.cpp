/*
 * Implements InterruptWatch. The signal handler only sets a sig_atomic_t flag, and a repeating
 * timer on the event loop polls it and runs the callback there.
 */
#include "cli/InterruptWatch.h"

#include <csignal>

namespace r526::cli {

namespace {

volatile std::sig_atomic_t interruptFlag = 0;

extern "C" void noteInterrupt(int) {
    interruptFlag = 1;
}

void restore(int signal, void (*previous)(int)) {
    // SIG_ERR means installing had failed, so the default handler is put back instead.
    std::signal(signal, previous == SIG_ERR ? SIG_DFL : previous);
}

} // namespace

InterruptWatch::InterruptWatch(std::function<void()> interrupted) : interrupted_(std::move(interrupted)) {
    // Cleared so that a signal noted before this watch began is not reported.
    interruptFlag = 0;
    previousInterrupt_ = std::signal(SIGINT, noteInterrupt);
    previousTerminate_ = std::signal(SIGTERM, noteInterrupt);
    look_.setInterval(LookEveryMs);
    connect(&look_, &QTimer::timeout, this, [this] {
        if (interruptFlag == 0)
            return;
        // Cleared before the callback, so a signal during the callback is seen on a later tick.
        interruptFlag = 0;
        seen_ = true;
        interrupted_();
    });
    look_.start();
}

InterruptWatch::~InterruptWatch() {
    restore(SIGINT, previousInterrupt_);
    restore(SIGTERM, previousTerminate_);
}

} // namespace r526::cli
