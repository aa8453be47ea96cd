/*
 * Adapts the clone engine's port calls to method calls on the page's JavaScript port object,
 * converting strings and byte buffers between the module and JavaScript.
 */
#include "web/JsClonePort.h"

#include <emscripten/bind.h>

namespace r526::web {

using emscripten::val;

std::optional<std::string> JsClonePort::open() {
    // An empty string from the page means the port opened; any other string is the reason it did
    // not, returned to the engine.
    const std::string reason = port_.call<std::string>("open");
    open_ = reason.empty();
    if (!open_)
        return reason;
    return std::nullopt;
}

void JsClonePort::close() {
    // Closing a port that is not open makes no call to the page.
    if (!open_)
        return;
    open_ = false;
    port_.call<void>("close");
}

void JsClonePort::discardInput() {
    port_.call<void>("discardInput");
}

void JsClonePort::writeText(std::string_view text) {
    // The text's characters go out as their raw bytes, with no terminator added.
    writeBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void JsClonePort::writeBytes(std::span<const std::uint8_t> bytes) {
    // A copy: the view into the module's memory would not survive the asynchronous write.
    val copy = val::global("Uint8Array").new_(val(emscripten::typed_memory_view(bytes.size(), bytes.data())));
    port_.call<void>("write", copy);
}

int JsClonePort::bytesWaiting() {
    return port_.call<int>("bytesWaiting");
}

std::vector<std::uint8_t> JsClonePort::readWaiting() {
    // The page's Uint8Array is copied element by element into a byte vector.
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(port_.call<val>("readWaiting"));
}

std::string JsClonePort::systemError() const {
    return port_.call<std::string>("systemError");
}

} // namespace r526::web
