/*
 * Builds the text lines of the clone diagnostics log: sent and received byte lines, an error block
 * with the engine's counters, and a completion block.
 */
#include "core/link/CloneLog.h"

namespace r526::clonelog {

namespace {
constexpr const char* Crlf = "\r\n";
}

// Each byte takes six characters, which is why six per byte are reserved; for example {0x06, 0xA0}
// gives "&H06  &HA0  ".
std::string formatBytes(std::span<const std::uint8_t> bytes) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 6);
    for (std::uint8_t b : bytes) {
        text += "&H";
        text += Hex[b >> 4];
        text += Hex[b & 0x0F];
        text += "  ";
    }
    return text;
}

std::string sentLine(std::span<const std::uint8_t> command) {
    return "PC       : " + formatBytes(command) + Crlf;
}

std::string receivedLine(std::span<const std::uint8_t> bytes) {
    return "RADIO: " + formatBytes(bytes) + Crlf;
}

// The lines appear in a fixed order: step, send-timer state, input and output counts, then the
// last port event code followed by a blank line.
std::string errorBlock(int cloneStep, bool sendTimerEnabled, int inputCount, int outputCount,
                       int lastEventCode) {
    std::string text = "           Error!! ";
    text += Crlf;
    text += "当前步（加开头两次应答共）：" + std::to_string(cloneStep) + Crlf;
    text += std::string("发送器状态：") + (sendTimerEnabled ? "True" : "False") + Crlf;
    text += "缓冲期数据个数：" + std::to_string(inputCount) + "  " + std::to_string(outputCount) + Crlf;
    text += "最近端口事件代码= " + std::to_string(lastEventCode) + Crlf + Crlf;
    return text;
}

std::string completeBlock() {
    return std::string("           Complete!! ") + Crlf + Crlf + Crlf;
}

std::string systemLine(const std::string& text) {
    return "SYSTEM: " + text + Crlf;
}

} // namespace r526::clonelog
