/*
 * Holds the clone protocol's step arithmetic and command bytes. Steps run through handshake,
 * identify, two ranges of block steps and the end step. CloneEngine uses these helpers to build
 * each command and to know the expected reply length and timeout.
 */
#include "core/link/CloneWire.h"

#include <stdexcept>

namespace r526::clonewire {

bool isBlockStep(int step) {
    return (step >= FirstBlockStep && step <= LastLowBlockStep) ||
           (step >= FirstHighBlockStep && step < EndStep);
}

// Throws std::invalid_argument for a step that is not a block step.
int blockOfStep(int step) {
    if (!isBlockStep(step))
        throw std::invalid_argument("not a block step");
    return step - FirstBlockStep;
}

int nextStep(int step) {
    // Jumps from the last low block straight to the first high block, so the steps in between are
    // never used.
    return step == LastLowBlockStep ? FirstHighBlockStep : step + 1;
}

int expectedReplyLength(int step, CloneDirection direction) {
    if (step == HandshakeStep)
        return 1;
    if (step == IdentifyStep)
        return 8;
    if (step == EndStep)
        return 0;
    // A read reply carries the block, and its last BlockSize bytes are the data; a write reply is
    // a single acknowledgement byte.
    return direction == CloneDirection::Read ? 12 : 1;
}

int replyTimeoutMs(int step) {
    return step == HandshakeStep ? 100 : 800;
}

// Rounds to the nearest percent; with 47 blocks, 1 block gives (200 + 47) / 94 = 2.
int completionPercent(int blocks) {
    return (blocks * 200 + TransferredBlocks) / (2 * TransferredBlocks);
}

std::vector<std::uint8_t> buildCommand(int step, CloneDirection direction, const DataImage& cloneBuffer) {
    if (step == HandshakeStep)
        return {Handshake.begin(), Handshake.end()};
    if (step == IdentifyStep)
        return {Identify};
    if (step == EndStep)
        return {End};
    const int address = blockOfStep(step) * BlockSize;
    // The address is sent high byte first, e.g. 320 gives 0x01, 0x40, followed by the block size;
    // a write then appends the block's bytes.
    std::vector<std::uint8_t> command{direction == CloneDirection::Read ? ReadBlock : WriteBlock,
                                      static_cast<std::uint8_t>(address / 256),
                                      static_cast<std::uint8_t>(address % 256), BlockSize};
    if (direction == CloneDirection::Write)
        command.insert(command.end(), cloneBuffer.data() + address, cloneBuffer.data() + address + BlockSize);
    return command;
}

} // namespace r526::clonewire
