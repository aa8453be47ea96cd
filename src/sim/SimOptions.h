#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace r526::sim {

// How the virtual radio misbehaves, if at all.
struct SimFaults {
    bool silent = false;       // never answers
    bool badHandshake = false; // answers the handshake with 15 instead of 06
    bool echo = false;         // every received byte comes back before the answer
    int noise = 0;             // this many stray bytes before every answer
    bool shortIdent = false;   // 7 identification bytes instead of 8
    int shortBlock = -1;       // this block's read answer lacks a byte; its write goes unanswered
    bool nakThenAck = false;   // write answers: 15, then 06 80 ms later
    bool nakNoAck = false;     // write answers: 15 only
    int hangupAtBlock = -1;    // the device vanishes when this block is asked for (once a run)
    int turnaroundMs = 0;      // pause between a command and its answer
    int corruptWrite = -1;     // a written byte at this address is stored with bit 0 flipped
    int restartDelayMs = 0;    // after the end command all input is ignored this long
};

struct SimOptions {
    std::optional<std::string> file; // the radio's memory as a data file
    SimFaults faults;
    bool help = false;
    bool version = false;
    int count = 1;                      // radios served side by side, each on its own line
    std::optional<std::string> dir;     // with several radios: their memories radio-1.dat, ...
    std::optional<std::string> lineLog; // the line settings in force as each command arrives
    bool lineLogTimes = false;          // the line log also times its lines and holds the answers
};

class SimUsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws SimUsageError for unknown options and bad values.
SimOptions parseSimOptions(const std::vector<std::string>& args);
const char* simUsage();
// The options of radio `number` (1 to count) when several are served: its own memory file in the
// folder, its own line log (the given path with ".number" appended).
SimOptions radioOptions(const SimOptions& options, int number);

} // namespace r526::sim
