/*
 * Implements the virtual-clock test double that stands in for the port, the timers and the
 * listener. Timer deadlines, single arriving bytes and scripted actions each carry a time and a
 * sequence number from one shared counter, and run() keeps taking the earliest of them, breaking
 * ties by that number. Bytes the engine writes are recorded and, while the port is open and a
 * responder is set, become scheduled arrivals. Arrivals enter the input queue only while the port
 * is open, and raise a receive event only once a threshold is set. Retry-or-cancel questions are
 * answered from the queued answers through scheduled actions.
 */
#include "FakeCloneIo.h"

#include <algorithm>

namespace r526 {

void FakeCloneIo::failOpens(int count, std::string reason) {
    failOpens_ = count;
    failReason_ = std::move(reason);
}

// deviceGone_ is set even when the port is already closed, so every later open() fails; portLost
// is raised only if the port was open.
void FakeCloneIo::loseDeviceAt(std::int64_t atUs) {
    actions_.push_back({atUs, order_++, [this] {
                            deviceGone_ = true;
                            if (!open_)
                                return;
                            open_ = false;
                            input_.clear();
                            target_.portLost("the device has vanished");
                        }});
}

// Injected bytes skip the responder, but they are still dropped if the port is closed when they
// arrive.
void FakeCloneIo::injectAt(std::int64_t atUs, std::vector<std::uint8_t> bytes) {
    schedule(atUs, bytes);
}

void FakeCloneIo::setBufferSizes(int inputBytes, int outputBytes) {
    inputBufferSize = inputBytes;
    outputBufferSize = outputBytes;
}

void FakeCloneIo::setSettings(std::string_view text) {
    settings = text;
}

// Clearing open_ first leaves a failed open closed; a lost device is checked before the failure
// count, so it does not use up scripted failures, and only successful opens are timed.
std::optional<std::string> FakeCloneIo::open() {
    open_ = false;
    if (deviceGone_)
        return std::string("the device does not exist");
    if (failOpens_ > 0) {
        --failOpens_;
        return failReason_;
    }
    openTimes.push_back(nowUs_);
    open_ = true;
    return std::nullopt;
}

void FakeCloneIo::close() {
    open_ = false;
    input_.clear();
}

void FakeCloneIo::writeText(std::string_view text) {
    sent({text.begin(), text.end()}, true);
}

void FakeCloneIo::writeBytes(std::span<const std::uint8_t> bytes) {
    sent({bytes.begin(), bytes.end()}, false);
}

// Writes are recorded even on a closed port; only the reply depends on the port being open.
void FakeCloneIo::sent(std::vector<std::uint8_t> bytes, bool asText) {
    writes.push_back({nowUs_, bytes, asText});
    if (!open_ || !responder_)
        return;
    // A 4-byte command sent at 0 frees the line at 4584 µs; a reply chunk with no delay then
    // arrives at 5730 µs, 6876 µs and so on.
    const std::int64_t lineFreeAt = nowUs_ + ByteTimeUs * static_cast<std::int64_t>(bytes.size());
    for (const Chunk& chunk : responder_(bytes))
        schedule(lineFreeAt + chunk.delayUs + ByteTimeUs, chunk.bytes);
}

void FakeCloneIo::schedule(std::int64_t firstAtUs, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        arrivals_.push_back({firstAtUs + ByteTimeUs * static_cast<std::int64_t>(i), order_++, bytes[i]});
}

std::vector<std::uint8_t> FakeCloneIo::readWaiting() {
    std::vector<std::uint8_t> bytes(input_.begin(), input_.end());
    input_.clear();
    return bytes;
}

// Restarting a running timer replaces its deadline and gives it a new tie-break order.
void FakeCloneIo::startTimer(CloneTimer timer, int milliseconds) {
    const auto index = static_cast<int>(timer);
    timerDue_[index] = nowUs_ + std::int64_t{milliseconds} * 1000;
    timerOrder_[index] = order_++;
}

void FakeCloneIo::stopTimer(CloneTimer timer) {
    timerDue_[static_cast<int>(timer)].reset();
}

void FakeCloneIo::retryOrCancelAsked() {
    promptTimes.push_back(nowUs_);
    if (answers_.empty())
        return;
    const CloneAnswer answer = answers_.front();
    answers_.pop_front();
    // The answer runs as an action at the current time, after whatever is already pending then,
    // rather than inside the engine's own callback.
    actions_.push_back({nowUs_, order_++, [this, answer] { target_.answer(answer); }});
}

void FakeCloneIo::transferEnded(CloneOutcome result) {
    outcome = result;
    closeWindow = engine_ != nullptr && engine_->state() == CloneState::Closed;
}

// The lambdas hold the engine by reference, so it must outlive every later run().
void FakeCloneIo::attach(CloneEngine& engine) {
    engine_ = &engine;
    target_ = {[&engine](CloneTimer timer) { engine.timerFired(timer); },
               [&engine](int eventCode) { engine.portEvent(eventCode); },
               [&engine](std::string_view reason) { engine.portLost(reason); },
               [&engine](CloneAnswer answer) { engine.answer(answer); }};
}

void FakeCloneIo::at(std::int64_t atUs, std::function<void()> action) {
    actions_.push_back({atUs, order_++, std::move(action)});
}

void FakeCloneIo::run(std::int64_t limitUs) {
    for (;;) {
        // The earliest pending happening; at equal times, the one scheduled first.
        enum class Kind { None, Timer, Arrival, Action } kind = Kind::None;
        std::int64_t at = 0;
        std::uint64_t order = 0;
        std::size_t index = 0;
        auto consider = [&](Kind k, std::int64_t t, std::uint64_t o, std::size_t i) {
            if (kind == Kind::None || t < at || (t == at && o < order)) {
                kind = k;
                at = t;
                order = o;
                index = i;
            }
        };
        for (std::size_t i = 0; i < 3; ++i)
            if (timerDue_[i])
                consider(Kind::Timer, *timerDue_[i], timerOrder_[i], i);
        for (std::size_t i = 0; i < arrivals_.size(); ++i)
            consider(Kind::Arrival, arrivals_[i].atUs, arrivals_[i].order, i);
        for (std::size_t i = 0; i < actions_.size(); ++i)
            consider(Kind::Action, actions_[i].atUs, actions_[i].order, i);
        // Anything later than the limit stays pending, so a later run() can resume it.
        if (kind == Kind::None || at > limitUs)
            return;
        // The clock never moves backwards; an action or injection scheduled in the past runs at
        // the current time.
        nowUs_ = std::max(nowUs_, at);
        switch (kind) {
        case Kind::Timer:
            timerDue_[index].reset();
            target_.timerFired(static_cast<CloneTimer>(index));
            break;
        case Kind::Arrival: {
            const std::uint8_t byte = arrivals_[index].byte;
            // The byte is removed before the open check, so a byte arriving while closed is lost
            // for good.
            arrivals_.erase(arrivals_.begin() + static_cast<std::ptrdiff_t>(index));
            if (!open_)
                break;
            input_.push_back(byte);
            if (threshold_ > 0) {
                lastEvent_ = EventReceive;
                ++portEvents;
                target_.portEvent(EventReceive);
            }
            break;
        }
        case Kind::Action: {
            // The action is moved out and erased before it runs, because it may schedule more
            // actions and reallocate actions_.
            auto action = std::move(actions_[index].run);
            actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(index));
            action();
            break;
        }
        case Kind::None:
            break;
        }
    }
}

} // namespace r526
