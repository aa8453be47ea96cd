#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace r526 {

// The serial port operations the clone engine uses. Which device the port names is chosen by the
// owner before the transfer starts. Data arrival and a vanished device are reported to the engine
// by the owner (CloneEngine::portEvent, CloneEngine::portLost), never from inside these calls.
class ClonePort {
  public:
    static constexpr int EventReceive = 2; // data-arrival notification code

    virtual ~ClonePort() = default;

    virtual void setBufferSizes(int inputBytes, int outputBytes) = 0;
    virtual void setSettings(std::string_view settings) = 0; // e.g. "9600,N,8,2"
    // Opens the port (an open port is closed first). Returns the reason when it cannot be opened.
    virtual std::optional<std::string> open() = 0;
    // Lets queued output go out, then closes.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void discardInput() = 0;
    virtual void discardOutput() = 0;
    virtual void setBinaryInput() = 0;
    virtual void writeText(std::string_view text) = 0;
    virtual void writeBytes(std::span<const std::uint8_t> bytes) = 0;
    virtual int bytesWaiting() = 0;
    virtual std::vector<std::uint8_t> readWaiting() = 0; // every waiting byte, oldest first
    virtual void setReceiveThreshold(int bytes) = 0;
    virtual int lastEventCode() const = 0;
    virtual int outputCount() const = 0;
    // The system's own words for the last open failure or loss of the device, if any. They go to
    // the diagnostics log only; the reasons given to the user are plain sentences.
    virtual std::string systemError() const { return {}; }
};

} // namespace r526
