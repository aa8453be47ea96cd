#pragma once

#include "core/link/ClonePort.h"

#include <emscripten/val.h>

namespace r526::web {

// The clone engine's serial port, played by the page: a JavaScript object over a Web Serial port
// (or the demo radio) with the methods open() -> "" or the reason, close(), discardInput(),
// write(Uint8Array), bytesWaiting(), readWaiting() -> Uint8Array and systemError(). The page
// buffers what arrives and tells the engine through its portEvent; line settings and buffer sizes
// are fixed when the page opens the port (9600 baud, 8 data bits, no parity, 2 stop bits).
class JsClonePort : public ClonePort {
  public:
    explicit JsClonePort(emscripten::val port) : port_(std::move(port)) {}

    void setBufferSizes(int, int) override {}
    void setSettings(std::string_view) override {}
    std::optional<std::string> open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void discardInput() override;
    void discardOutput() override {}
    void setBinaryInput() override {}
    void writeText(std::string_view text) override;
    void writeBytes(std::span<const std::uint8_t> bytes) override;
    int bytesWaiting() override;
    std::vector<std::uint8_t> readWaiting() override;
    void setReceiveThreshold(int) override {}
    int lastEventCode() const override { return lastEventCode_; }
    int outputCount() const override { return 0; }
    std::string systemError() const override;

    // The page saw bytes arrive.
    void received() { lastEventCode_ = EventReceive; }

  private:
    emscripten::val port_;
    bool open_ = false;
    int lastEventCode_ = 0;
};

} // namespace r526::web
