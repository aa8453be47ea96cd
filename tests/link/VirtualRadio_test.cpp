/*
 * Tests the simulator's VirtualRadio directly, with no process or terminal: bytes go in one at a
 * time with microsecond timestamps, and the answers come back as outputs that carry the earliest
 * time each may be sent. Every session first gets the handshake, answered by 0x06, and then 0x02
 * for identification, before any block command. A table of cases covers block reads and writes and
 * the fault options that change them. Separate tests cover handshake faults, a handshake that
 * restarts a session mid-command, a corrupted write, the restart delay and the rejections made by
 * parseSimOptions.
 */
#include "sim/SimOptions.h"
#include "sim/VirtualRadio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace r526::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds a command byte by byte, 1 ms apart from `atUs`, and gathers what the radio answers.
std::vector<VirtualRadio::Output> Send(VirtualRadio& radio, const Bytes& command, std::int64_t atUs) {
    std::vector<VirtualRadio::Output> all;
    for (std::uint8_t b : command) {
        auto out = radio.receive(b, atUs);
        all.insert(all.end(), out.begin(), out.end());
        atUs += 1000;
    }
    return all;
}

// Concatenates the answer bytes and drops their timing.
Bytes joined(const std::vector<VirtualRadio::Output>& outputs) {
    Bytes bytes;
    for (const auto& o : outputs)
        bytes.insert(bytes.end(), o.bytes.begin(), o.bytes.end());
    return bytes;
}

const Bytes Handshake{'P', 'O', 'R', 'G', 'R', 'A', 'M'};

struct RadioCase {
    const char* name;
    std::vector<std::string> args;
    Bytes command;                // sent after handshake and identification
    Bytes expected;               // everything answered to it
    // Added to the time of the command's last byte; for Turnaround with 30 ms, the ACK must not go
    // out before 30'000 µs after that byte.
    std::int64_t lastNotBeforeUs; // when the last answer may go out, from the command's last byte
};

void PrintTo(const RadioCase& c, std::ostream* os) {
    *os << c.name;
}

// Each address holds its own low byte, so the read at 0x03B0 answers 0xB0 through 0xB7.
DataImage sampleMemory() {
    DataImage m;
    for (int a = 0; a < DataImage::Size; ++a)
        m[a] = static_cast<std::uint8_t>(a);
    return m;
}

// Every command is sent after a fresh handshake and identification; an empty expected answer means
// the radio stays silent.
const RadioCase RadioCases[] = {
    {"ReadBlock",
     {},
     {'R', 0x03, 0xB0, 8},
     {'W', 0x03, 0xB0, 8, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7},
     0},
    {"WriteBlock", {}, {'W', 0, 8, 8, 1, 2, 3, 4, 5, 6, 7, 8}, {0x06}, 0},
    {"ShortBlockRead",
     {"--short-block", "118"},
     {'R', 0x03, 0xB0, 8},
     {'W', 0x03, 0xB0, 8, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6},
     0},
    {"ShortBlockWriteUnanswered", {"--short-block", "1"}, {'W', 0, 8, 8, 1, 2, 3, 4, 5, 6, 7, 8}, {}, 0},
    {"NakThenAck", {"--nak-then-ack"}, {'W', 0, 8, 8, 1, 2, 3, 4, 5, 6, 7, 8}, {0x15, 0x06}, 80'000},
    {"NakNoAck", {"--nak-no-ack"}, {'W', 0, 8, 8, 1, 2, 3, 4, 5, 6, 7, 8}, {0x15}, 0},
    {"Echo", {"--echo"}, {'R', 0, 0, 8}, {'R', 0, 0, 8, 'W', 0, 0, 8, 0, 1, 2, 3, 4, 5, 6, 7}, 0},
    {"Turnaround", {"--turnaround", "30"}, {'W', 0, 8, 8, 1, 2, 3, 4, 5, 6, 7, 8}, {0x06}, 30'000},
    {"NotACommandOfOurs", {}, {'R', 0x04, 0x00, 8}, {}, 0},
    {"HangUpAtBlock", {"--hangup-at-block", "2"}, {'R', 0, 16, 8}, {}, 0},
};

class VirtualRadioCase : public ::testing::TestWithParam<RadioCase> {};

TEST_P(VirtualRadioCase, Answers) {
    const RadioCase& c = GetParam();
    VirtualRadio radio(sampleMemory(), parseSimOptions(c.args).faults);
    EXPECT_EQ(joined(Send(radio, Handshake, 0)).back(), 0x06);
    // Identification answers 8 bytes, or 9 under --echo, where the 0x02 itself comes back first,
    // as the Echo row shows for the 'R' command.
    EXPECT_EQ(joined(Send(radio, {0x02}, 10'000)).size(),
              (c.args == std::vector<std::string>{"--echo"} ? 9u : 8u));
    const std::int64_t start = 20'000;
    const auto outputs = Send(radio, c.command, start);
    EXPECT_EQ(joined(outputs), c.expected);
    // Timing is only checked when something was answered.
    if (!outputs.empty()) {
        // For a 12-byte write sent from 20'000 µs, the last byte is at 31'000 µs, so under
        // Turnaround the ACK is due at 61'000 µs.
        const std::int64_t lastByteUs = start + 1000 * static_cast<std::int64_t>(c.command.size() - 1);
        EXPECT_EQ(outputs.back().notBeforeUs, lastByteUs + c.lastNotBeforeUs);
    }
    // Only the HangUpAtBlock row may leave a pending hangup.
    EXPECT_EQ(radio.takeHangup(), std::string(c.name) == "HangUpAtBlock");
}

INSTANTIATE_TEST_SUITE_P(Table, VirtualRadioCase, ::testing::ValuesIn(RadioCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VirtualRadio, HandshakeAndIdentificationFaults) {
    VirtualRadio silent(sampleMemory(), parseSimOptions({"--silent"}).faults);
    EXPECT_TRUE(Send(silent, Handshake, 0).empty());
    VirtualRadio bad(sampleMemory(), parseSimOptions({"--bad-handshake"}).faults);
    EXPECT_EQ(joined(Send(bad, Handshake, 0)), Bytes{0x15});
    // After a NAKed handshake, identification gets no answer.
    EXPECT_TRUE(Send(bad, {0x02}, 10'000).empty());
    VirtualRadio shortIdent(sampleMemory(), parseSimOptions({"--short-ident", "--noise", "3"}).faults);
    EXPECT_EQ(joined(Send(shortIdent, Handshake, 0)).size(), 4u);
    EXPECT_EQ(joined(Send(shortIdent, {0x02}, 10'000)).size(), 3u + 7u);
}

// The first write is stored at once even though its session never reaches 'E'; write completion is
// reported only when a session that wrote something ends with 'E'.
TEST(VirtualRadio, WriteSessionIsSavedAtItsEndAndAHandshakeRestartsMidCommand) {
    VirtualRadio radio(sampleMemory(), {});
    Send(radio, Handshake, 0);
    Send(radio, {0x02}, 10'000);
    Send(radio, {'W', 0, 0, 8, 9, 9, 9, 9, 9, 9, 9, 9}, 20'000);
    EXPECT_FALSE(radio.takeWriteCompleted());
    // A half command, then the handshake again: the radio starts a new session.
    Send(radio, {'R', 0}, 40'000);
    EXPECT_EQ(joined(Send(radio, Handshake, 50'000)), Bytes{0x06});
    Send(radio, {0x02}, 60'000);
    Send(radio, {'E'}, 70'000);
    EXPECT_FALSE(radio.takeWriteCompleted()); // the new session wrote nothing
    Send(radio, Handshake, 80'000);
    Send(radio, {0x02}, 90'000);
    Send(radio, {'W', 0, 8, 8, 7, 7, 7, 7, 7, 7, 7, 7}, 100'000);
    Send(radio, {'E'}, 120'000);
    EXPECT_TRUE(radio.takeWriteCompleted());
    EXPECT_EQ(radio.memory()[0], 9);
    EXPECT_EQ(radio.memory()[8], 7);
}

// Address 0x00A lies in the block at 8, two bytes in, so 0x22 is stored as 0x23, while the write
// to block 0 is stored as sent.
TEST(VirtualRadio, CorruptWriteFlipsBitZeroOfOneAddressAndStillAcknowledges) {
    VirtualRadio radio(sampleMemory(), parseSimOptions({"--corrupt-write", "0x00A"}).faults);
    Send(radio, Handshake, 0);
    Send(radio, {0x02}, 10'000);
    EXPECT_EQ(joined(Send(radio, {'W', 0, 8, 8, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27}, 20'000)),
              Bytes{0x06});
    EXPECT_EQ(joined(Send(radio, {'W', 0, 0, 8, 1, 1, 1, 1, 1, 1, 1, 1}, 40'000)), Bytes{0x06});
    const Bytes block(radio.memory().data() + 8, radio.memory().data() + 16);
    EXPECT_EQ(block, (Bytes{0x20, 0x21, 0x23, 0x23, 0x24, 0x25, 0x26, 0x27}));
    EXPECT_EQ(radio.memory()[0], 1);
}

// With 'E' at 20'000 µs and a 300 ms delay, input is ignored until 320'000 µs; the handshake sent
// from 313'000 µs ends at 319'000 µs and is still ignored.
TEST(VirtualRadio, RestartDelayIgnoresInputAfterTheEndCommand) {
    VirtualRadio radio(sampleMemory(), parseSimOptions({"--restart-delay", "300"}).faults);
    Send(radio, Handshake, 0);
    Send(radio, {0x02}, 10'000);
    Send(radio, {'E'}, 20'000);
    EXPECT_TRUE(Send(radio, Handshake, 200'000).empty());
    EXPECT_TRUE(Send(radio, Handshake, 313'000).empty()); // its last byte still falls in the restart
    EXPECT_EQ(joined(Send(radio, Handshake, 320'000)), Bytes{0x06});
}

// Both hex and decimal addresses are read: 0x400 is refused, but 1008 is taken as 0x3F0; 128 is
// refused for --short-block, and --noise needs a value.
TEST(SimOptions, RejectsWhatItDoesNotKnow) {
    EXPECT_THROW(parseSimOptions({"--corrupt-write", "0x400"}), SimUsageError);
    EXPECT_THROW(parseSimOptions({"--corrupt-write", "0x"}), SimUsageError);
    EXPECT_THROW(parseSimOptions({"--restart-delay", "-5"}), SimUsageError);
    EXPECT_EQ(parseSimOptions({"--corrupt-write", "1008"}).faults.corruptWrite, 0x3F0);
    EXPECT_EQ(parseSimOptions({}).faults.restartDelayMs, 0);
    EXPECT_THROW(parseSimOptions({"--loud"}), SimUsageError);
    EXPECT_THROW(parseSimOptions({"--short-block", "128"}), SimUsageError);
    EXPECT_THROW(parseSimOptions({"--noise"}), SimUsageError);
    EXPECT_EQ(parseSimOptions({"--file", "r.dat", "--noise", "4"}).faults.noise, 4);
}

} // namespace
} // namespace r526::sim
