/*
 * Provides the shared base of the transfer jobs. It holds the engine of the current session and
 * forwards port and timer events to it. It carries the diagnostics setting over to each new
 * engine, and it turns a session's block count into a session percent and a whole-job percent.
 */
#include "core/link/TransferJob.h"

#include <algorithm>

namespace r526 {

TransferJob::TransferJob(ClonePort& port, CloneTimers& timers, JobListener& listener)
    : port_(port), timers_(timers), listener_(listener), phase_(JobPhase::Read) {}

TransferJob::~TransferJob() {
    // The running session is abandoned before the engine is destroyed with the job.
    if (engine_)
        engine_->abandon();
}

// Events that arrive before the first engine exists are dropped.
void TransferJob::timerFired(CloneTimer timer) {
    if (engine_)
        engine_->timerFired(timer);
}

void TransferJob::portEvent(int eventCode) {
    if (engine_)
        engine_->portEvent(eventCode);
}

void TransferJob::portLost(std::string_view reason) {
    if (engine_)
        engine_->portLost(reason);
}

// The setting is stored so that engines created later start with it.
void TransferJob::setDiagnosticsOn(bool on) {
    diagnosticsOn_ = on;
    if (engine_)
        engine_->setDiagnosticsOn(on);
}

void TransferJob::createEngine(CloneDirection direction, const DataImage& image,
                               CloneListener& engineListener) {
    // The new engine replaces, and so destroys, the engine of the previous session.
    engine_ = std::make_unique<CloneEngine>(direction, image, port_, timers_, engineListener);
    engine_->setDiagnosticsOn(diagnosticsOn_);
}

void TransferJob::setPhase(JobPhase phase) {
    phase_ = phase;
    listener_.phaseChanged(phase);
}

// A phase missing from sessions_, such as RestartWait, gives sessions_.size().
int TransferJob::sessionIndex(JobPhase phase) const {
    const auto found = std::find(sessions_.begin(), sessions_.end(), phase);
    return static_cast<int>(found - sessions_.begin());
}

// For a three-session write in phase Write (index 1) after 20 blocks, done = 47 + 20 = 67, and the
// job percent is 6700 / 141 = 47, rounded down by integer division.
void TransferJob::reportProgress(int blocks) {
    const int sessions = static_cast<int>(sessions_.size());
    const int done = sessionIndex(phase_) * clonewire::TransferredBlocks + blocks;
    listener_.progressChanged(phase_, clonewire::completionPercent(blocks),
                              done * 100 / (sessions * clonewire::TransferredBlocks));
}

} // namespace r526
