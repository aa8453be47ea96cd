#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace r526 {

// The texts of the clone diagnostics log. Lines end in CR LF; a byte is "&H", two upper-case
// hexadecimal digits and two spaces. The labels are fixed, the same in both interface languages.
namespace clonelog {

std::string formatBytes(std::span<const std::uint8_t> bytes);
std::string sentLine(std::span<const std::uint8_t> command);
std::string receivedLine(std::span<const std::uint8_t> bytes);
std::string errorBlock(int cloneStep, bool sendTimerEnabled, int inputCount, int outputCount,
                       int lastEventCode);
std::string completeBlock();
// The system's own words for a port failure, kept for the diagnostics only.
std::string systemLine(const std::string& text);

} // namespace clonelog
} // namespace r526
