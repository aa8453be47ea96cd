// Fuzz target for the clone transfer engine: a radio that answers with arbitrary bytes, replies
// of the right length with arbitrary content, line events, a vanishing device, timers running
// out in any order, the user's answers, Cancel and reopening failures, all in the order the
// input gives. Besides the sanitizers' checks it asserts, after every event:
//   - the step, the block count and the progress stay in their ranges;
//   - a write never changes the clone buffer; a read changes only the 47 transferred blocks;
//   - nothing is written to a closed port;
// Input: the direction, then one order a byte (with its own bytes after it where it needs them).
// and at the end, with the radio silent and every question answered with Cancel, the transfer
// always stops: idle or closed, no timer running, the port closed.

#include "core/image/DataImage.h"
#include "core/link/CloneEngine.h"
#include "core/link/CloneListener.h"
#include "core/link/ClonePort.h"
#include "core/link/CloneTimers.h"
#include "core/link/CloneWire.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The fuzz input, read a byte at a time; zeros once it is used up.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    std::uint8_t next() { return empty() ? 0 : data_[position_++]; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

class FakePort : public r526::ClonePort {
  public:
    void setBufferSizes(int, int) override {}
    void setSettings(std::string_view) override {}
    std::optional<std::string> open() override {
        if (refuseOpen) {
            return "the device is busy";
        }
        open_ = true;
        input.clear();
        return std::nullopt;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void discardInput() override { input.clear(); }
    void discardOutput() override {}
    void setBinaryInput() override {}
    void writeText(std::string_view text) override { written(text.size()); }
    void writeBytes(std::span<const std::uint8_t> bytes) override { written(bytes.size()); }
    int bytesWaiting() override { return static_cast<int>(input.size()); }
    std::vector<std::uint8_t> readWaiting() override {
        std::vector<std::uint8_t> bytes(input.begin(), input.end());
        input.clear();
        return bytes;
    }
    void setReceiveThreshold(int) override {}
    int lastEventCode() const override { return lastEvent; }
    int outputCount() const override { return 0; }

    std::deque<std::uint8_t> input;
    bool refuseOpen = false;
    int lastEvent = 0;

  private:
    void written(std::size_t) const { require(open_, "nothing is written to a closed port"); }

    bool open_ = false;
};

class FakeTimers : public r526::CloneTimers {
  public:
    void startTimer(r526::CloneTimer timer, int milliseconds) override {
        require(milliseconds > 0, "a timer runs for a positive time");
        armed[Index(timer)] = true;
    }
    void stopTimer(r526::CloneTimer timer) override { armed[Index(timer)] = false; }

    bool any() const { return armed[0] || armed[1] || armed[2]; }
    // The armed timer picked by `choice` among those running; it is no longer running.
    std::optional<r526::CloneTimer> take(std::uint8_t choice) {
        std::vector<r526::CloneTimer> running;
        for (const r526::CloneTimer timer :
             {r526::CloneTimer::Send, r526::CloneTimer::Reply, r526::CloneTimer::Wait}) {
            if (armed[Index(timer)]) {
                running.push_back(timer);
            }
        }
        if (running.empty()) {
            return std::nullopt;
        }
        const r526::CloneTimer timer = running[choice % running.size()];
        armed[Index(timer)] = false;
        return timer;
    }

    // The wait inside a step, else the send timer; never the reply timer, which runs longest.
    std::optional<r526::CloneTimer> takeShortWait() {
        for (const r526::CloneTimer timer : {r526::CloneTimer::Wait, r526::CloneTimer::Send}) {
            if (armed[Index(timer)]) {
                armed[Index(timer)] = false;
                return timer;
            }
        }
        return std::nullopt;
    }

    std::array<bool, 3> armed{};

  private:
    static std::size_t Index(r526::CloneTimer timer) { return static_cast<std::size_t>(timer); }
};

class FakeListener : public r526::CloneListener {
  public:
    void progressChanged(int blocks) override {
        require(blocks >= 0 && blocks <= r526::clonewire::TransferredBlocks, "progress within 0-47 blocks");
    }
    void logAppended(std::string_view) override {}
    void showDiagnosticLog(std::string_view) override {}
    void retryOrCancelAsked() override { asked = true; }
    void transferCompleted() override {}
    void portOpenFailed(std::string_view) override {}
    void transferEnded(r526::CloneOutcome) override { asked = false; }

    bool asked = false;
};

// The addresses between the two transferred ranges.
constexpr std::size_t UntransferredStart = 0x128;
constexpr std::size_t UntransferredEnd = 0x3B0;

void requireSound(const r526::CloneEngine& engine, const r526::DataImage& image) {
    require(engine.cloneStep() >= 0 && engine.cloneStep() <= r526::clonewire::EndStep, "step within 0-130");
    require(engine.blocksDone() >= 0 && engine.blocksDone() <= r526::clonewire::TransferredBlocks,
            "block count within 0-47");
    require(engine.handshakeRetries() >= 0 &&
                engine.handshakeRetries() <= r526::CloneEngine::MaxHandshakeRetries,
            "handshake retries within their limit");
    const std::uint8_t* buffer = engine.cloneBuffer().data();
    const std::uint8_t* original = image.data();
    if (engine.direction() == r526::CloneDirection::Write) {
        require(std::memcmp(buffer, original, r526::DataImage::size()) == 0,
                "a write never changes the buffer");
    } else {
        require(std::memcmp(buffer + UntransferredStart, original + UntransferredStart,
                            UntransferredEnd - UntransferredStart) == 0,
                "a read changes only the transferred blocks");
    }
}

void deliver(FakePort& port, r526::CloneEngine& engine, const std::vector<std::uint8_t>& bytes) {
    port.input.insert(port.input.end(), bytes.begin(), bytes.end());
    port.lastEvent = r526::ClonePort::EventReceive;
    engine.portEvent(r526::ClonePort::EventReceive);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const r526::CloneDirection direction =
        (input.next() & 1) != 0 ? r526::CloneDirection::Write : r526::CloneDirection::Read;
    r526::DataImage image;
    for (int address = 0; address < r526::DataImage::Size; ++address) {
        image[address] = static_cast<std::uint8_t>(address * 7 + 3);
    }
    FakePort port;
    FakeTimers timers;
    FakeListener listener;
    r526::CloneEngine engine(direction, image, port, timers, listener);
    engine.begin();
    requireSound(engine, image);

    // Bounded, so that every input ends quickly.
    for (int event = 0; event < 4096 && !input.empty(); ++event) {
        const std::uint8_t order = input.next();
        switch (order % 10) {
        case 0: { // arbitrary bytes from the radio
            std::vector<std::uint8_t> bytes(input.next() % 24);
            for (auto& byte : bytes) {
                byte = input.next();
            }
            deliver(port, engine, bytes);
            break;
        }
        case 1:
        case 2: { // a reply of the awaited length, acknowledged or not
            const int length = r526::clonewire::expectedReplyLength(engine.cloneStep(), engine.direction());
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
            for (auto& byte : bytes) {
                byte = input.next();
            }
            if (!bytes.empty() && (order & 0x10) == 0) {
                bytes.front() = r526::clonewire::Ack;
            }
            deliver(port, engine, bytes);
            break;
        }
        case 3: // any running timer runs out
            if (const auto timer = timers.take(input.next())) {
                engine.timerFired(*timer);
            }
            break;
        case 4:
        case 5: // the short waits of a step run out, as they do before a reply timer would
            if (const auto timer = timers.takeShortWait()) {
                engine.timerFired(*timer);
            }
            break;
        case 6: // a line event other than data
            port.lastEvent = input.next();
            engine.portEvent(port.lastEvent);
            break;
        case 7: // the device vanishes: its owner closes the port
            if (port.isOpen()) {
                port.close();
                engine.portLost("the device is no longer available");
            }
            break;
        case 8: // the user answers the Retry/Cancel question
            if (listener.asked) {
                listener.asked = false;
                engine.answer((input.next() & 1) != 0 ? r526::CloneAnswer::Retry : r526::CloneAnswer::Cancel);
            }
            break;
        default: { // the port refuses to open from now on, diagnostics switched, Cancel, or Start again
            const std::uint8_t what = input.next();
            switch (what % 4) {
            case 0:
                port.refuseOpen = !port.refuseOpen;
                break;
            case 1:
                engine.setDiagnosticsOn((what & 0x10) != 0);
                break;
            case 2:
                engine.abandon();
                require(engine.state() == r526::CloneState::Closed, "Cancel closes the transfer");
                require(!timers.any(), "Cancel stops every timer");
                require(!port.isOpen(), "Cancel closes the port");
                listener.asked = false;
                break;
            default:
                if (engine.state() == r526::CloneState::Idle) {
                    engine.begin();
                }
                break;
            }
            break;
        }
        }
        requireSound(engine, image);
    }

    // The radio falls silent; every question is answered with Cancel.
    for (int event = 0; event < 100000; ++event) {
        if (listener.asked) {
            listener.asked = false;
            engine.answer(r526::CloneAnswer::Cancel);
        } else if (const auto timer = timers.take(0)) {
            engine.timerFired(*timer);
        } else {
            break;
        }
        requireSound(engine, image);
    }
    require(!listener.asked && !timers.any(), "a silent radio ends the transfer");
    require(engine.state() == r526::CloneState::Idle || engine.state() == r526::CloneState::Closed,
            "the transfer ends idle or closed");
    require(!port.isOpen(), "the port is closed at the end");
    return 0;
}
