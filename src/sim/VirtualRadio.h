#pragma once

#include "core/image/DataImage.h"
#include "sim/SimOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace r526::sim {

// The radio's side of the clone exchange, without any input or output of its own: it is given
// each received byte with the time it was complete on the line, and answers with bytes to send
// no earlier than a given time. A handshake "PORGRAM" starts a session at any moment; 02 asks for
// the identification; 'R' AH AL 08 reads a block, 'W' AH AL 08 + 8 bytes writes one, 'E' ends.
class VirtualRadio {
  public:
    static constexpr std::int64_t FrameGapUs = 50'000; // a pause this long drops a partial command
    static constexpr std::int64_t LateAckUs = 80'000;
    static constexpr std::uint8_t Nak = 0x15;
    static inline const std::string Identification = "R526SIM1";

    struct Output {
        std::int64_t notBeforeUs;
        std::vector<std::uint8_t> bytes;
    };

    VirtualRadio(const DataImage& memory, const SimFaults& faults);

    std::vector<Output> receive(std::uint8_t byte, std::int64_t atUs);

    const DataImage& memory() const { return memory_; }
    // True once after a session that wrote blocks has ended: the memory is to be saved.
    bool takeWriteCompleted();
    // True once when the fault plan says the device vanishes now.
    bool takeHangup();
    // Forget any session in progress (the line was replaced).
    void resetSession();

  private:
    enum class Phase { Idle, AwaitIdent, Commands };

    std::vector<Output> handleFrame(std::int64_t atUs);
    std::vector<Output> answer(std::int64_t atUs, std::vector<std::uint8_t> bytes, bool withNoise = true);

    DataImage memory_;
    SimFaults faults_;
    Phase phase_ = Phase::Idle;
    std::string window_;
    std::vector<std::uint8_t> frame_;
    std::int64_t lastByteUs_ = 0;
    std::int64_t restartingUntilUs_ = 0;
    bool wroteBlocks_ = false;
    bool writeCompleted_ = false;
    bool hangup_ = false;
    bool hungUp_ = false;
    std::uint32_t noiseState_ = 0x2545F491;
};

} // namespace r526::sim
