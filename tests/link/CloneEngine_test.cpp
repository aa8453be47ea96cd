/*
 * Runs CloneEngine through whole clone transfers against a scripted radio, on the fake's own clock
 * in microseconds, with no serial port. FakeCloneIo is handed to the engine in all three of its
 * I/O roles; each command the engine writes goes to ScriptedRadio::respond, and the timed chunks
 * it returns come back to the engine as received bytes. Each row of Scenarios pairs a PeerScript
 * of misbehaviour with the expected outcome, handshake count, prompt count and optional prepare
 * and check hooks. One parameterised test applies the rules every transfer must keep, and separate
 * tests cover restarting, abandoning, completion with diagnostics and the clonewire helpers.
 */
#include "FakeCloneIo.h"
#include "core/link/CloneEngine.h"
#include "core/link/CloneLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace r526 {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Ms converts milliseconds to the microseconds used for every time here; ByteUs is one byte's time
// on the line as the fake reckons it.
constexpr std::int64_t Ms = 1000;
constexpr std::int64_t ByteUs = FakeCloneIo::ByteTimeUs;

// How the scripted radio misbehaves.
struct PeerScript {
    // The engine accepts a handshake reply when its last byte is 06, so 15 00 06 passes and 06 15
    // counts as silence.
    Bytes handshakeReply{0x06};
    Bytes firstHandshakeReply = {}; // when set, the reply to the first handshake only
    bool silent = false;
    // Number of 0x33 bytes sent back for the 02 identification command; the engine expects 8, so 7
    // gives an incomplete reply.
    int identLength = 8;
    // Count of junk bytes that withNoise puts in front of every reply.
    int noise = 0;
    int shortBlock = -1;        // this block's read reply lacks its last byte
    int silentAtBlockOnce = -1; // the first command for this block goes unanswered
    bool nakThenAck = false;    // write replies 15, then 06 80 ms later
    // Write replies are a lone 15 with no 06 ever following.
    bool nakNoAck = false;
    std::vector<FakeCloneIo::Chunk> afterFirstHandshake = {}; // extra bytes after the first handshake reply
    bool echo = false; // the line returns every byte of a command as it arrives, before the reply
};

// A radio answering the clone commands from its own memory.
class ScriptedRadio {
  public:
    // The radio's memory starts as a*13+1 cut to a byte, a different pattern from the test's a*7+3
    // start image, so a transferred byte can be told from an untouched one.
    explicit ScriptedRadio(PeerScript script) : script_(std::move(script)) {
        for (int a = 0; a < DataImage::Size; ++a)
            memory[a] = static_cast<std::uint8_t>(a * 13 + 1);
    }

    std::vector<FakeCloneIo::Chunk> respond(const Bytes& command) {
        std::vector<FakeCloneIo::Chunk> reply = answer(command);
        if (!script_.echo)
            return reply;
        // Each byte comes back one byte time after it has arrived; the reply follows the echo.
        const auto length = static_cast<std::int64_t>(command.size());
        for (FakeCloneIo::Chunk& chunk : reply)
            chunk.delayUs += ByteUs;
        // For a 12-byte write command the echo chunk gets a delay of -11 byte times and each reply
        // chunk one extra byte time.
        reply.insert(reply.begin(), {-(length - 1) * ByteUs, command});
        return reply;
    }

    DataImage memory;
    int handshakes = 0;

  private:
    std::vector<FakeCloneIo::Chunk> answer(const Bytes& command) {
        if (script_.silent)
            return {};
        if (command == Bytes{'P', 'O', 'R', 'G', 'R', 'A', 'M'}) {
            // Post-increment: the first handshake sees 0, so firstHandshakeReply, when set,
            // answers only that one; every later handshake gets handshakeReply.
            if (handshakes++ > 0 || script_.firstHandshakeReply.empty())
                return {{0, withNoise(script_.handshakeReply)}};
            std::vector<FakeCloneIo::Chunk> reply{{0, withNoise(script_.firstHandshakeReply)}};
            // The extra chunks keep their own delays, for instance a 06 60.5 ms after the first
            // reply in DataArrivingWhileReplyFailedIsIgnored.
            reply.insert(reply.end(), script_.afterFirstHandshake.begin(), script_.afterFirstHandshake.end());
            return reply;
        }
        if (command == Bytes{0x02})
            return {{0, withNoise(Bytes(static_cast<std::size_t>(script_.identLength), 0x33))}};
        if (command.size() >= 4 && (command[0] == 'R' || command[0] == 'W')) {
            // The address is the two big-endian bytes after the letter and a block is 8 bytes, so
            // block 3 is address 0x018 and block 20 is 0x0A0.
            const int address = command[1] * 256 + command[2];
            const int block = address / 8;
            // silencedOnce_ makes only the first command for that block go unanswered; the repeat
            // after a retry gets its normal reply.
            if (block == script_.silentAtBlockOnce && !silencedOnce_) {
                silencedOnce_ = true;
                return {};
            }
            if (command[0] == 'R') {
                // A read reply has the form of a write command for the same block: 'W', the
                // address, length 8, then the 8 memory bytes, 12 bytes in all.
                Bytes reply{'W', command[1], command[2], 0x08};
                reply.insert(reply.end(), memory.data() + address, memory.data() + address + 8);
                if (block == script_.shortBlock)
                    reply.pop_back();
                return {{0, withNoise(reply)}};
            }
            // The data after the 4-byte header lands in memory before any acknowledgement is
            // chosen, so a NAK'd block is still stored.
            std::copy(command.begin() + 4, command.end(), memory.data() + address);
            if (script_.nakThenAck)
                return {{0, withNoise({0x15})}, {80 * Ms, {0x06}}};
            if (script_.nakNoAck)
                return {{0, withNoise({0x15})}};
            return {{0, withNoise({0x06})}};
        }
        // Any other command, the end command 'E' among them, gets no answer.
        return {};
    }

    Bytes withNoise(Bytes reply) const {
        Bytes noisy;
        // With noise 3 the reply is preceded by A5 B6 C7.
        for (int i = 0; i < script_.noise; ++i)
            noisy.push_back(static_cast<std::uint8_t>(0xA5 + i * 0x11));
        noisy.insert(noisy.end(), reply.begin(), reply.end());
        return noisy;
    }

    PeerScript script_;
    bool silencedOnce_ = false;
};

bool isHandshake(const FakeCloneIo::Write& w) {
    return w.bytes == Bytes{'P', 'O', 'R', 'G', 'R', 'A', 'M'};
}
bool isBlockCommand(const FakeCloneIo::Write& w) {
    return w.bytes.size() >= 4 && (w.bytes[0] == 'R' || w.bytes[0] == 'W');
}
// The 47 blocks a transfer moves: 37 from 0x000 to 0x120 (ending at 0x127) and 10 from 0x3B0 on;
// 0x128 to 0x3AF is never sent.
bool inTransferredBlock(int address) {
    return address < 0x128 || address >= 0x3B0;
}

// Members are built in declaration order, so io and radio exist before the engine is given io; the
// responder captures this, so a Rig must stay where it was built.
struct Rig {
    FakeCloneIo io;
    ScriptedRadio radio;
    DataImage image;
    CloneEngine engine;
    Rig(CloneDirection direction, PeerScript script, const DataImage& start)
        : radio(std::move(script)), image(start), engine(direction, start, io, io, io) {
        io.attach(engine);
        io.setResponder([this](const Bytes& command) { return radio.respond(command); });
    }
};

// handshakes is the expected count of PORGRAM writes and prompts the number of questions put to
// the user, answered in turn from answers.
struct Scenario {
    const char* name;
    CloneDirection direction;
    PeerScript script;
    std::vector<CloneAnswer> answers;
    bool diagnostics;
    CloneOutcome outcome;
    int handshakes;
    int prompts;
    std::function<void(Rig&)> prepare = {};
    std::function<void(const Rig&)> check = {};
};

// Lets gtest name a failing parameter by its scenario name.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

constexpr auto Read = CloneDirection::Read;
constexpr auto Write = CloneDirection::Write;

// Diagnostics line for the handshake: each byte as &H plus two hex digits and two spaces, the line
// ended by CR LF.
const std::string HandshakeLine = "PC       : &H50  &H4F  &H52  &H47  &H52  &H41  &H4D  \r\n";

const Scenario Scenarios[] = {
    {"GoodRead",
     Read,
     {},
     {},
     false,
     CloneOutcome::Completed,
     1,
     0,
     {},
     [](const Rig& r) {
         // The first exchanges, as the diagnostics log shows them.
         EXPECT_EQ(r.io.trace.substr(0, HandshakeLine.size() + 34),
                   HandshakeLine + "RADIO: &H06  \r\nPC       : &H02  \r\n");
         // Send tick 1 ms + 5 ms; the reply is taken on the second settle poll, 60 ms after its byte.
         EXPECT_EQ(r.io.writes[0].atUs, 6 * Ms);
         // Seven handshake bytes out and one reply byte back make 8 byte times, then 60 ms
         // settling and the 6 ms send delay before the identification command.
         EXPECT_EQ(r.io.writes[1].atUs, r.io.writes[0].atUs + 8 * ByteUs + 60 * Ms + 6 * Ms);
         EXPECT_EQ(r.io.settings, "9600,N,8,2");
         EXPECT_EQ(r.io.inputBufferSize, 1024);
         EXPECT_EQ(r.io.outputBufferSize, 512);
     }},
    {"GoodWrite",
     Write,
     {},
     {},
     false,
     CloneOutcome::Completed,
     1,
     0,
     {},
     [](const Rig& r) {
         // The first block command of a write is W 00 00 08 followed by the first 8 bytes of the
         // engine's start image.
         const auto& first = *std::find_if(r.io.writes.begin(), r.io.writes.end(), isBlockCommand);
         Bytes expected{'W', 0x00, 0x00, 0x08};
         expected.insert(expected.end(), r.image.data(), r.image.data() + 8);
         EXPECT_EQ(first.bytes, expected);
     }},
    {"HandshakeReplyOfSeveralBytesEndingInAck",
     Read,
     {.handshakeReply = {0x15, 0x00, 0x06}},
     {},
     false,
     CloneOutcome::Completed,
     1,
     0},
    {"HandshakeReplyEndingInOtherByteCountsAsSilence",
     Read,
     {.handshakeReply = {0x06, 0x15}},
     {CloneAnswer::Cancel},
     false,
     CloneOutcome::Cancelled,
     6,
     1},
    {"SilentRadio",
     Read,
     {.silent = true},
     {CloneAnswer::Cancel},
     true,
     CloneOutcome::Cancelled,
     6,
     1,
     {},
     [](const Rig& r) {
         // Six handshakes, each after a 100 ms reply timer, the port reopened before each retry.
         for (std::size_t i = 1; i < r.io.writes.size(); ++i)
             EXPECT_EQ(r.io.writes[i].atUs - r.io.writes[i - 1].atUs, 106 * Ms);
         // The port is opened once per handshake attempt.
         EXPECT_EQ(r.io.openTimes.size(), 6u);
         // The question comes when the sixth 100 ms reply timer runs out.
         EXPECT_EQ(r.io.promptTimes.at(0), r.io.writes.back().atUs + 100 * Ms);
         std::string errorBlock =
             "           Error!! \r\n当前步（加开头两次应答共）：0\r\n发送器状态：False\r\n"
             "缓冲期数据个数：0  0\r\n最近端口事件代码= 0\r\n\r\n";
         std::string expected;
         for (int i = 0; i < 6; ++i)
             expected += HandshakeLine + errorBlock;
         // With diagnostics on, the log holds the handshake line and the error block six times,
         // and the same text is shown to the user.
         EXPECT_EQ(r.engine.diagnosticLog(), expected);
         EXPECT_EQ(r.io.shownLogs.back(), expected);
         EXPECT_TRUE(r.engine.state() == CloneState::Idle || r.engine.state() == CloneState::Closed);
     }},
    {"ShortIdentification",
     Read,
     {.identLength = 7},
     {CloneAnswer::Cancel},
     false,
     CloneOutcome::Cancelled,
     1,
     1,
     {},
     [](const Rig& r) {
         // First byte readable two byte times after the 02 went out; 20 ms + 20 polls 40 ms apart.
         const std::int64_t event = r.io.writes[1].atUs + 2 * ByteUs;
         EXPECT_EQ(r.io.promptTimes.at(0), event + 820 * Ms + 1 * Ms);
         // 7 of the expected 8 bytes is a data failure, not a port failure.
         EXPECT_EQ(r.engine.failureReason(), "the reply to the identification came incomplete: 7 of 8 bytes");
         EXPECT_FALSE(r.engine.portFailed());
     }},
    {"ShortBlock",
     Read,
     {.shortBlock = 5},
     {CloneAnswer::Cancel},
     false,
     CloneOutcome::Cancelled,
     1,
     1,
     {},
     [](const Rig& r) { EXPECT_EQ(r.io.progress.back(), 5); }},
    {"NoiseBeforeReadReplies", Read, {.noise = 3}, {}, false, CloneOutcome::Completed, 1, 0},
    {"NoiseBeforeWriteReplies", Write, {.noise = 3}, {}, false, CloneOutcome::Completed, 1, 0},
    {"NakThenAckWithin100ms",
     Write,
     {.nakThenAck = true},
     {},
     false,
     CloneOutcome::Completed,
     1,
     0,
     {},
     [](const Rig& r) {
         // The late acknowledgement is taken but not logged.
         EXPECT_NE(r.io.trace.find("RADIO: &H15  \r\nPC       : &H57"), std::string::npos);
     }},
    {"NakWithoutAck",
     Write,
     {.nakNoAck = true},
     {CloneAnswer::Cancel},
     false,
     CloneOutcome::Cancelled,
     1,
     1,
     {},
     [](const Rig& r) { EXPECT_EQ(r.engine.failureReason(), "the radio did not acknowledge block 0x000"); }},
    {"RetryAfterFailureAtBlock20Read",
     Read,
     {.silentAtBlockOnce = 20},
     {CloneAnswer::Retry},
     false,
     CloneOutcome::Completed,
     2,
     1},
    {"RetryAfterFailureAtBlock20Write",
     Write,
     {.silentAtBlockOnce = 20},
     {CloneAnswer::Retry},
     false,
     CloneOutcome::Completed,
     2,
     1},
    {"CancelAtQuestionClosesWithoutDiagnostics",
     Read,
     {.silentAtBlockOnce = 3},
     {CloneAnswer::Cancel},
     false,
     CloneOutcome::Cancelled,
     1,
     1,
     {},
     [](const Rig& r) {
         // The question comes exactly 800 ms, the block reply timer, after the read command for
         // block 3 at 0x018.
         EXPECT_EQ(r.io.promptTimes.at(0), r.io.writes.back().atUs + 800 * Ms + 0);
         EXPECT_EQ(r.engine.failureReason(), "no reply to block 0x018 within 800 ms");
         EXPECT_FALSE(r.engine.portFailed());
     }},
    {"DataArrivingWhileReplyFailedIsIgnored",
     Read,
     {.firstHandshakeReply = {0x15}, .afterFirstHandshake = {{60 * Ms + 500, {0x06}}}},
     {},
     false,
     CloneOutcome::Completed,
     2,
     0,
     {},
     [](const Rig& r) {
         // The 06 arrives 0.5 ms after the bad reply failed: no second reading, straight to the retry.
         EXPECT_NE(r.io.trace.find("RADIO: &H15  \r\n           Error!! "), std::string::npos);
         const std::int64_t event = r.io.writes[0].atUs + 8 * ByteUs;
         // 8 byte times to the 15, 60 ms settling, then 1 + 6 ms to the second handshake, with no
         // prompt between.
         EXPECT_EQ(r.io.writes[1].atUs, event + 60 * Ms + 1 * Ms + 6 * Ms);
     }},
    {"EchoingLineGivesTheReplyTheWholeSettleWait",
     Write,
     {.echo = true},
     {},
     false,
     CloneOutcome::Completed,
     1,
     0,
     {},
     [](const Rig& r) {
         // The acknowledgement follows the 12 echoed bytes; the next command goes out 60 ms of
         // settling, 1 ms send tick and 5 ms after the acknowledgement, not after the first echo.
         for (std::size_t i = 0; i + 1 < r.io.writes.size(); ++i) {
             const auto& w = r.io.writes[i];
             const std::int64_t firstReplyByte =
                 w.atUs + (static_cast<std::int64_t>(w.bytes.size()) + 2) * ByteUs;
             // For a 12-byte write command the ack is 14 byte times after sending: 12 echoed
             // bytes, the extra byte time, then the 06.
             EXPECT_EQ(r.io.writes[i + 1].atUs - firstReplyByte, 66 * Ms) << "command " << i;
         }
         // What was received is logged whole, echo first.
         EXPECT_NE(r.io.trace.find("RADIO: &H02  &H33  "), std::string::npos);
     }},
    {"LoopbackWithoutRadioHasNoReply",
     Read,
     {.silent = true, .echo = true},
     {CloneAnswer::Cancel},
     false,
     CloneOutcome::Cancelled,
     6,
     1,
     {},
     [](const Rig& r) {
         // The echo alone is no reply: each handshake waits out its 100 ms reply timer.
         for (std::size_t i = 1; i < r.io.writes.size(); ++i)
             EXPECT_EQ(r.io.writes[i].atUs - r.io.writes[i - 1].atUs, 106 * Ms);
         // Only the echoed command comes back, so every attempt fails on the handshake timer.
         EXPECT_EQ(r.engine.failureReason(), "no reply to the handshake within 100 ms");
         EXPECT_NE(r.io.trace.find("RADIO: &H50  &H4F  &H52  &H47  &H52  &H41  &H4D  \r\n"),
                   std::string::npos);
     }},
    {"DeviceVanishesMidTransfer",
     Read,
     {},
     {CloneAnswer::Cancel},
     false,
     CloneOutcome::Cancelled,
     1,
     1,
     [](Rig& r) {
         // The device is lost at 1000 ms of fake time; the question follows 1 ms later.
         r.io.loseDeviceAt(1000 * Ms);
         r.io.systemText = "Inappropriate ioctl for device";
     },
     [](const Rig& r) {
         EXPECT_EQ(r.io.promptTimes.at(0), 1001 * Ms);
         EXPECT_EQ(r.engine.failureReason(), "the device has vanished");
         EXPECT_TRUE(r.engine.portFailed());
         // The system's own words go to the diagnostics log only.
         EXPECT_NE(r.io.trace.find("SYSTEM: Inappropriate ioctl for device\r\n"), std::string::npos);
     }},
    {"PortCannotBeOpened",
     Read,
     {},
     {},
     false,
     CloneOutcome::PortUnavailable,
     0,
     0,
     [](Rig& r) {
         // The first open fails, so no handshake is written at all.
         r.io.failOpens(1, "/dev/ttyUSB0: the device does not exist");
         r.io.systemText = "No such file or directory";
     },
     [](const Rig& r) {
         EXPECT_EQ(r.io.openFailures, std::vector<std::string>{"/dev/ttyUSB0: the device does not exist"});
         EXPECT_EQ(r.io.trace, "SYSTEM: No such file or directory\r\n");
         // The window stays open on PortUnavailable even with diagnostics off.
         EXPECT_FALSE(r.io.closeWindow);
         EXPECT_TRUE(r.engine.state() == CloneState::Idle || r.engine.state() == CloneState::Closed);
     }},
};

class CloneEngineScenario : public ::testing::TestWithParam<Scenario> {};

// Each scenario begins from a start image of a*7+3, queues the user's answers, applies prepare,
// runs the fake until it is done, then checks the rules shared by all transfers before the
// scenario's own check.
TEST_P(CloneEngineScenario, EndsAsExpected) {
    const Scenario& s = GetParam();
    DataImage start;
    for (int a = 0; a < DataImage::Size; ++a)
        start[a] = static_cast<std::uint8_t>(a * 7 + 3);
    Rig r(s.direction, s.script, start);
    // Taken before the transfer, since a write changes radio.memory.
    const DataImage radioBefore = r.radio.memory;
    for (CloneAnswer a : s.answers)
        r.io.queueAnswer(a);
    r.engine.setDiagnosticsOn(s.diagnostics);
    if (s.prepare)
        s.prepare(r);

    r.engine.begin();
    r.io.run();

    ASSERT_TRUE(r.io.outcome.has_value());
    EXPECT_EQ(*r.io.outcome, s.outcome);
    // The window closes only when diagnostics are off and the port could be opened; in the other
    // cases the engine ends Idle.
    EXPECT_EQ(r.io.closeWindow, !s.diagnostics && s.outcome != CloneOutcome::PortUnavailable);
    EXPECT_EQ(r.engine.state(), r.io.closeWindow ? CloneState::Closed : CloneState::Idle);
    EXPECT_FALSE(r.io.isOpen());
    EXPECT_EQ(std::count_if(r.io.writes.begin(), r.io.writes.end(), isHandshake), s.handshakes);
    for (const auto& w : r.io.writes)
        EXPECT_EQ(w.asText, isHandshake(w));
    EXPECT_EQ(static_cast<int>(r.io.promptTimes.size()), s.prompts);

    const bool completed = s.outcome == CloneOutcome::Completed;
    EXPECT_EQ(r.io.completions, completed ? 1 : 0);
    if (completed) {
        EXPECT_EQ(r.io.writes.back().bytes, Bytes{'E'});
        EXPECT_EQ(r.io.progress.back(), 47);
        // The last 47 block commands went out in ascending address order, 0x120 followed by 0x3B0.
        std::vector<int> addresses;
        // Commands before the last prompt belong to failed attempts, so only those after it are
        // counted.
        const auto afterLastPrompt = r.io.promptTimes.empty() ? 0 : r.io.promptTimes.back();
        for (const auto& w : r.io.writes)
            if (isBlockCommand(w) && w.atUs > afterLastPrompt)
                addresses.push_back(w.bytes[1] * 256 + w.bytes[2]);
        ASSERT_EQ(addresses.size(), 47u);
        for (std::size_t i = 0; i < addresses.size(); ++i)
            EXPECT_EQ(addresses[i], i < 37 ? static_cast<int>(i) * 8 : 0x3B0 + static_cast<int>(i - 37) * 8);
        EXPECT_TRUE(r.io.trace.ends_with(clonelog::completeBlock()));
    }
    // A read fills exactly the 47 blocks from the radio; a write changes exactly those in the radio.
    for (int a = 0; a < DataImage::Size; ++a) {
        if (s.direction == Read) {
            if (!inTransferredBlock(a)) {
                // Addresses outside the 47 blocks keep the start image whatever the outcome.
                ASSERT_EQ(r.engine.cloneBuffer()[a], start[a]) << "address " << a;
            } else if (completed) {
                ASSERT_EQ(r.engine.cloneBuffer()[a], radioBefore[a]) << "address " << a;
            }
        } else if (completed) {
            ASSERT_EQ(r.radio.memory[a], inTransferredBlock(a) ? start[a] : radioBefore[a])
                << "address " << a;
        }
    }
    if (s.prompts > 0 && s.answers.at(0) == CloneAnswer::Retry) {
        // Retry resets the progress and starts over from the handshake.
        const auto reset = std::find(r.io.progress.begin() + 1, r.io.progress.end(), 0);
        EXPECT_NE(reset, r.io.progress.end());
    }
    if (s.check)
        s.check(r);
}

INSTANTIATE_TEST_SUITE_P(Table, CloneEngineScenario, ::testing::ValuesIn(Scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// A second begin mid-transfer resets progress and step to 0 and starts again with a new handshake;
// abandon then stops all output, closes the port and reports no outcome.
TEST(CloneEngine, BeginDuringATransferStartsOverAndAbandonStopsEverything) {
    DataImage start;
    Rig r(Read, {}, start);
    r.engine.begin();
    // 500 ms is enough to be into the block transfer, so progress is above 0.
    r.io.run(500 * Ms);
    ASSERT_GT(r.io.progress.back(), 0);
    r.engine.begin();
    EXPECT_EQ(r.io.progress.back(), 0);
    EXPECT_EQ(r.engine.cloneStep(), 0);
    r.io.run(700 * Ms);
    EXPECT_EQ(std::count_if(r.io.writes.begin(), r.io.writes.end(), isHandshake), 2);
    r.engine.abandon();
    const auto writes = r.io.writes.size();
    r.io.run();
    EXPECT_EQ(r.io.writes.size(), writes);
    EXPECT_EQ(r.engine.state(), CloneState::Closed);
    EXPECT_FALSE(r.io.isOpen());
    EXPECT_FALSE(r.io.outcome.has_value());
}

// A completed write with diagnostics on keeps the window, returns to Idle and shows the whole log,
// ending with the E line and the Complete block.
TEST(CloneEngine, CompletionWithDiagnosticsKeepsTheWindowAndShowsTheLog) {
    DataImage start;
    Rig r(Write, {}, start);
    r.engine.setDiagnosticsOn(true);
    r.engine.begin();
    r.io.run();
    EXPECT_EQ(r.io.outcome, CloneOutcome::Completed);
    EXPECT_FALSE(r.io.closeWindow);
    EXPECT_EQ(r.engine.state(), CloneState::Idle);
    EXPECT_TRUE(
        r.engine.diagnosticLog().ends_with("PC       : &H45  \r\n           Complete!! \r\n\r\n\r\n"));
    EXPECT_EQ(r.io.shownLogs.back(), r.engine.diagnosticLog());
}

// Step 0 is the handshake, 1 the identification, 2 to 38 the first 37 blocks (step s at address
// (s-2)*8, so 38 reads 0x120), 120 to 129 the blocks from 0x3B0 and 130 the end command; nextStep
// jumps from 38 to 120.
TEST(CloneWire, CommandsAndStepOrder) {
    DataImage image;
    image[0x3B0] = 0x0A;
    EXPECT_EQ(clonewire::buildCommand(0, Read, image), Bytes({0x50, 0x4F, 0x52, 0x47, 0x52, 0x41, 0x4D}));
    EXPECT_EQ(clonewire::buildCommand(1, Write, image), Bytes{0x02});
    EXPECT_EQ(clonewire::buildCommand(38, Read, image), Bytes({0x52, 0x01, 0x20, 0x08}));
    // Bytes never set in this DataImage come out as FF in the write command.
    EXPECT_EQ(clonewire::buildCommand(120, Write, image),
              Bytes({0x57, 0x03, 0xB0, 0x08, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(clonewire::buildCommand(130, Read, image), Bytes{0x45});
    EXPECT_EQ(clonewire::nextStep(38), 120);
    EXPECT_EQ(clonewire::nextStep(129), 130);
    // 12 is the 4-byte header plus 8 data bytes of a read reply, 1 the write acknowledgement, 0
    // for the end command.
    EXPECT_EQ(clonewire::expectedReplyLength(5, Read), 12);
    EXPECT_EQ(clonewire::expectedReplyLength(5, Write), 1);
    EXPECT_EQ(clonewire::expectedReplyLength(130, Write), 0);
    EXPECT_EQ(clonelog::formatBytes(Bytes{0x0A, 0x05, 0xFF}), "&H0A  &H05  &HFF  ");
}

} // namespace
} // namespace r526
