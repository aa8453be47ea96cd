#pragma once

namespace r526 {

// The three timers of a clone transfer. Send and Reply are the protocol's send timer and reply
// timer; Wait carries every short wait inside a step (before a send, while a reply settles, for a
// late acknowledgement), so nothing ever blocks.
enum class CloneTimer { Send, Reply, Wait };

// Single-shot timers owned by whoever drives the engine. start() on a running timer restarts it;
// when a timer runs out the owner calls CloneEngine::timerFired.
class CloneTimers {
  public:
    virtual ~CloneTimers() = default;
    virtual void startTimer(CloneTimer timer, int milliseconds) = 0;
    virtual void stopTimer(CloneTimer timer) = 0;
};

} // namespace r526
