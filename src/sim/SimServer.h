#pragma once

#include "sim/PtyLine.h"
#include "sim/SimOptions.h"
#include "sim/VirtualRadio.h"

#include <csignal>
#include <cstdint>
#include <deque>
#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace r526::sim {

// Serves the virtual radio on a pseudo-terminal at the pace of a real line: 9600 baud with a
// start bit, 8 data bits and 2 stop bits, 11 bits or 1.146 ms a byte, both ways. A byte the program
// writes counts as received one byte time after the line was free; each byte of an answer becomes
// readable on its own absolute deadline, so the pace does not drift.
class SimServer {
  public:
    static constexpr std::int64_t ByteTimeNs = 11'000'000'000 / 9600; // 1145833 ns

    // The device path (and a new one after a hang-up) goes to `paths`, one a line, flushed.
    SimServer(const SimOptions& options, std::ostream& paths, std::ostream& errors);

    // Serves until `stop` becomes non-zero. Returns the exit status.
    int run(const volatile std::sig_atomic_t& stop);
    // The two halves of run: the memory is loaded and the line opened (its path printed), then
    // served. start returns the exit status of a failure, or 0.
    int start();
    int serve(const volatile std::sig_atomic_t& stop);

  private:
    struct Pending {
        std::int64_t dueNs;
        std::uint8_t byte;
    };

    DataImage loadMemory();
    void save();
    void openLine();
    void received(const std::vector<std::uint8_t>& bytes, std::int64_t nowNs);
    void sendDue(std::int64_t nowNs);
    void logLine(std::int64_t atNs, const std::string& label, const std::vector<std::uint8_t>& bytes);

    SimOptions options_;
    std::ostream& paths_;
    std::ostream& errors_;
    std::unique_ptr<VirtualRadio> radio_;
    std::unique_ptr<PtyLine> line_;
    std::deque<Pending> pending_;
    std::int64_t inboundFreeNs_ = 0;
    std::int64_t outboundFreeNs_ = 0;
    std::int64_t startNs_ = 0;
    std::ofstream lineLog_;
};

} // namespace r526::sim
