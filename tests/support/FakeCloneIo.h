#pragma once

#include "core/link/CloneEngine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace r526 {

// Drives a CloneEngine on a virtual clock, with no real waiting: its timers, its port and a
// scripted peer on the far end of the line. Times are in microseconds from the start.
//
// Bytes travel at the line rate of 9600 baud with 11 bits a byte: a command occupies the line for
// its length in byte times, and each reply byte becomes readable one byte time after the previous
// one. Every arriving byte raises the data-arrival event while the port is open.
class FakeCloneIo : public ClonePort, public CloneTimers, public CloneListener {
  public:
    static constexpr std::int64_t ByteTimeUs = 1146;

    // A burst of reply bytes; its first byte is readable delayUs + one byte time after the
    // command has left the line.
    struct Chunk {
        std::int64_t delayUs = 0;
        std::vector<std::uint8_t> bytes;
    };
    using Responder = std::function<std::vector<Chunk>(const std::vector<std::uint8_t>& command)>;

    struct Write {
        std::int64_t atUs;
        std::vector<std::uint8_t> bytes;
        bool asText;
    };

    // Where timer, port and answer events go: one engine, or whatever routes them (a write job).
    struct EventTarget {
        std::function<void(CloneTimer)> timerFired;
        std::function<void(int eventCode)> portEvent;
        std::function<void(std::string_view reason)> portLost;
        std::function<void(CloneAnswer)> answer;
    };

    void attach(CloneEngine& engine);
    void attach(EventTarget target) { target_ = std::move(target); }
    // Runs the action at this absolute time, in order with the other happenings.
    void at(std::int64_t atUs, std::function<void()> action);
    void setResponder(Responder responder) { responder_ = std::move(responder); }
    void queueAnswer(CloneAnswer answer) { answers_.push_back(answer); }
    void failOpens(int count, std::string reason);
    // The device vanishes at this time: the port closes and later opens fail.
    void loseDeviceAt(std::int64_t atUs);
    // Bytes that become readable at this absolute time, whatever was sent.
    void injectAt(std::int64_t atUs, std::vector<std::uint8_t> bytes);

    // Delivers timers, arriving bytes and queued answers in time order until nothing is left
    // to happen (the transfer ended, or a question waits without an answer) or the limit passes.
    void run(std::int64_t limitUs = 120'000'000);
    std::int64_t now() const { return nowUs_; }

    // What happened.
    std::vector<Write> writes;
    std::vector<int> progress;
    std::string trace;
    std::vector<std::string> shownLogs;
    std::vector<std::string> openFailures;
    std::vector<std::int64_t> promptTimes;
    std::vector<std::int64_t> openTimes;
    int completions = 0;
    int portEvents = 0;
    std::optional<CloneOutcome> outcome;
    bool closeWindow = false; // the attached engine ended Closed, so a window running it would close

    // ClonePort
    void setBufferSizes(int inputBytes, int outputBytes) override;
    void setSettings(std::string_view settings) override;
    std::optional<std::string> open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void discardInput() override { input_.clear(); }
    void discardOutput() override {}
    void setBinaryInput() override { binary_ = true; }
    void writeText(std::string_view text) override;
    void writeBytes(std::span<const std::uint8_t> bytes) override;
    int bytesWaiting() override { return static_cast<int>(input_.size()); }
    std::vector<std::uint8_t> readWaiting() override;
    void setReceiveThreshold(int bytes) override { threshold_ = bytes; }
    int lastEventCode() const override { return lastEvent_; }
    int outputCount() const override { return 0; }
    std::string systemError() const override { return systemText; }

    // CloneTimers
    void startTimer(CloneTimer timer, int milliseconds) override;
    void stopTimer(CloneTimer timer) override;

    // CloneListener
    void progressChanged(int blocks) override { progress.push_back(blocks); }
    void logAppended(std::string_view text) override { trace += text; }
    void showDiagnosticLog(std::string_view log) override { shownLogs.emplace_back(log); }
    void retryOrCancelAsked() override;
    void transferCompleted() override { ++completions; }
    void portOpenFailed(std::string_view reason) override { openFailures.emplace_back(reason); }
    void transferEnded(CloneOutcome result) override;

    std::string settings;
    std::string systemText; // the system's words for a failed open or a lost device
    int inputBufferSize = 0;
    int outputBufferSize = 0;

  private:
    struct Arrival {
        std::int64_t atUs;
        std::uint64_t order;
        std::uint8_t byte;
    };
    struct Action {
        std::int64_t atUs;
        std::uint64_t order;
        std::function<void()> run;
    };

    void sent(std::vector<std::uint8_t> bytes, bool asText);
    void schedule(std::int64_t firstAtUs, const std::vector<std::uint8_t>& bytes);

    EventTarget target_;
    const CloneEngine* engine_ = nullptr;
    Responder responder_;
    std::deque<CloneAnswer> answers_;
    std::int64_t nowUs_ = 0;
    std::uint64_t order_ = 0;
    std::optional<std::int64_t> timerDue_[3];
    std::uint64_t timerOrder_[3] = {};
    std::vector<Arrival> arrivals_;
    std::vector<Action> actions_;
    std::deque<std::uint8_t> input_;
    bool open_ = false;
    bool binary_ = false;
    bool deviceGone_ = false;
    int threshold_ = 0;
    int lastEvent_ = 0;
    int failOpens_ = 0;
    std::string failReason_;
};

} // namespace r526
