/*
 * Plays the radio's half of the clone exchange. receive takes one byte and its completion time,
 * watches for the handshake in a sliding window, builds commands in frame_ and hands each complete
 * one to handleFrame. Every answer goes through answer, which applies the silent, noise and
 * turnaround faults. The server polls takeHangup and takeWriteCompleted after each byte.
 */
#include "sim/VirtualRadio.h"

#include <algorithm>
#include <utility>

namespace r526::sim {

namespace {
constexpr std::string_view Handshake = "PORGRAM";
constexpr std::uint8_t Ack = 0x06;
} // namespace

VirtualRadio::VirtualRadio(const DataImage& memory, const SimFaults& faults)
    : memory_(memory), faults_(faults) {}

bool VirtualRadio::takeWriteCompleted() {
    // Reads and clears the flag, so each completed writing session reports only once.
    return std::exchange(writeCompleted_, false);
}

bool VirtualRadio::takeHangup() {
    return std::exchange(hangup_, false);
}

void VirtualRadio::resetSession() {
    phase_ = Phase::Idle;
    window_.clear();
    frame_.clear();
    wroteBlocks_ = false;
}

std::vector<VirtualRadio::Output> VirtualRadio::answer(std::int64_t atUs, std::vector<std::uint8_t> bytes,
                                                       bool withNoise) {
    if (faults_.silent)
        return {};
    std::vector<std::uint8_t> sent;
    if (withNoise) {
        for (int i = 0; i < faults_.noise; ++i) {
            // Each stray byte is the top byte of the next step of a linear congruential sequence
            // from a fixed seed, so the noise is the same on every run.
            noiseState_ = noiseState_ * 1664525u + 1013904223u;
            sent.push_back(static_cast<std::uint8_t>(noiseState_ >> 24));
        }
    }
    sent.insert(sent.end(), bytes.begin(), bytes.end());
    return {{atUs + std::int64_t{faults_.turnaroundMs} * 1000, std::move(sent)}};
}

std::vector<VirtualRadio::Output> VirtualRadio::receive(std::uint8_t byte, std::int64_t atUs) {
    std::vector<Output> out;
    if (atUs < restartingUntilUs_)
        return out; // restarting after the end command: deaf to the line
    // The deaf check comes first, so the echo is also suppressed while the radio is restarting.
    if (faults_.echo)
        out.push_back({atUs, {byte}});
    if (!frame_.empty() && atUs - lastByteUs_ > FrameGapUs)
        frame_.clear();
    lastByteUs_ = atUs;

    window_.push_back(static_cast<char>(byte));
    // The window keeps the last seven bytes, so the handshake is found even inside a half-built
    // command, and finding it resets the session.
    if (window_.size() > Handshake.size())
        window_.erase(window_.begin());
    if (window_ == Handshake) {
        window_.clear();
        frame_.clear();
        wroteBlocks_ = false;
        phase_ = faults_.badHandshake ? Phase::Idle : Phase::AwaitIdent;
        auto reply = answer(atUs, {faults_.badHandshake ? Nak : Ack});
        out.insert(out.end(), reply.begin(), reply.end());
        return out;
    }

    if (phase_ == Phase::AwaitIdent) {
        if (byte == 0x02) {
            phase_ = Phase::Commands;
            std::vector<std::uint8_t> ident(Identification.begin(), Identification.end());
            if (faults_.shortIdent)
                ident.pop_back();
            auto reply = answer(atUs, ident);
            out.insert(out.end(), reply.begin(), reply.end());
        }
        return out;
    }
    if (phase_ != Phase::Commands)
        return out;

    // Stray bytes before a command letter are skipped; a full frame is 1 byte for E, 4 for R and
    // 12 for W.
    if (frame_.empty() && byte != 'R' && byte != 'W' && byte != 'E')
        return out;
    frame_.push_back(byte);
    const std::size_t length = frame_[0] == 'E' ? 1 : frame_[0] == 'R' ? 4 : 12;
    if (frame_.size() < length)
        return out;
    auto reply = handleFrame(atUs);
    frame_.clear();
    out.insert(out.end(), reply.begin(), reply.end());
    return out;
}

std::vector<VirtualRadio::Output> VirtualRadio::handleFrame(std::int64_t atUs) {
    if (frame_[0] == 'E') {
        phase_ = Phase::Idle;
        restartingUntilUs_ = atUs + std::int64_t{faults_.restartDelayMs} * 1000;
        if (wroteBlocks_)
            writeCompleted_ = true;
        wroteBlocks_ = false;
        return {};
    }
    // 'R' 01 20 08 gives address 288, which is block 36; the count must be 8, and the address must
    // be 8-aligned and inside the image.
    const int address = frame_[1] * 256 + frame_[2];
    if (frame_[3] != 8 || address % 8 != 0 || address > DataImage::Size - 8)
        return {}; // not a command of ours
    const int block = address / 8;
    // hungUp_ is never reset, not even by resetSession, so the hang-up happens at most once in
    // this radio's life.
    if (block == faults_.hangupAtBlock && !hungUp_) {
        hungUp_ = true;
        hangup_ = true;
        return {};
    }
    if (frame_[0] == 'R') {
        // The read answer has the same 12-byte shape as a write command.
        std::vector<std::uint8_t> reply{'W', frame_[1], frame_[2], 8};
        reply.insert(reply.end(), memory_.data() + address, memory_.data() + address + 8);
        if (block == faults_.shortBlock)
            reply.pop_back();
        return answer(atUs, reply);
    }
    std::copy(frame_.begin() + 4, frame_.end(), memory_.data() + address);
    if (faults_.corruptWrite >= address && faults_.corruptWrite < address + 8)
        memory_[faults_.corruptWrite] ^= 0x01;
    wroteBlocks_ = true;
    if (block == faults_.shortBlock)
        return {};
    if (faults_.nakNoAck)
        return answer(atUs, {Nak});
    if (faults_.nakThenAck) {
        auto reply = answer(atUs, {Nak});
        // The late ACK carries no noise, and it is due 80 ms plus the turnaround after the
        // command.
        auto late = answer(atUs + LateAckUs, {Ack}, false);
        reply.insert(reply.end(), late.begin(), late.end());
        return reply;
    }
    return answer(atUs, {Ack});
}

} // namespace r526::sim
