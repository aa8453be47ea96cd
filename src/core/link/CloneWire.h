#pragma once

#include "core/image/DataImage.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace r526 {

// The clone exchange as it travels on the serial line: which command each step sends, how many
// reply bytes it awaits, and the order of the 47 transferred blocks.

enum class CloneDirection : std::uint8_t { Read = 0, Write = 1 };

namespace clonewire {

inline constexpr std::string_view Handshake = "PORGRAM";
inline constexpr std::uint8_t Identify = 0x02;
inline constexpr std::uint8_t ReadBlock = 0x52;  // 'R'
inline constexpr std::uint8_t WriteBlock = 0x57; // 'W'
inline constexpr std::uint8_t End = 0x45;        // 'E'
inline constexpr std::uint8_t Ack = 0x06;
inline constexpr std::uint8_t BlockSize = 8;
inline constexpr int BlockCount = DataImage::Size / BlockSize; // 128
inline constexpr int TransferredBlocks = 47;

inline constexpr std::string_view LineSettings = "9600,N,8,2";
inline constexpr int InputBufferSize = 1024;
inline constexpr int OutputBufferSize = 512;

// Steps: 0 handshake, 1 identify, 2-38 and 120-129 blocks (step - 2), 130 end.
inline constexpr int HandshakeStep = 0;
inline constexpr int IdentifyStep = 1;
inline constexpr int FirstBlockStep = 2;
inline constexpr int LastLowBlockStep = 38;
inline constexpr int FirstHighBlockStep = 120;
inline constexpr int EndStep = 130;

bool isBlockStep(int step);
int blockOfStep(int step);
int nextStep(int step); // the step after a good reply (38 jumps to 120)
int expectedReplyLength(int step, CloneDirection direction);
int replyTimeoutMs(int step);

// The progress shown after this many of the 47 blocks, in whole percent (1 block: 2, 47: 100).
int completionPercent(int blocks);

// The bytes of the command for a step; the handshake is the text "PORGRAM".
std::vector<std::uint8_t> buildCommand(int step, CloneDirection direction, const DataImage& cloneBuffer);

} // namespace clonewire
} // namespace r526
