#pragma once

#include "sim/VirtualRadio.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace r526::web {

// The demo radio of the page: the virtual radio of r526-sim behind a line at the pace of a real one,
// 9600 baud with a start bit, 8 data bits and 2 stop bits (11 bits, 1.146 ms a byte) both ways, as
// the virtual radio's server paces its pseudo-terminal. Times are the page's clock in milliseconds.
class DemoRadio {
  public:
    static constexpr std::int64_t ByteTimeNs = 11'000'000'000 / 9600;

    explicit DemoRadio(const DataImage& memory);

    // Bytes the page wrote at this time.
    void write(const std::vector<std::uint8_t>& bytes, double nowMs);
    // The answer bytes that have come down the line by this time, oldest first.
    std::vector<std::uint8_t> arrived(double nowMs);
    // When the next answer byte arrives; negative when none is under way.
    double nextArrivalMs() const;
    const DataImage& memory() const { return radio_.memory(); }

  private:
    struct Pending {
        std::int64_t dueNs;
        std::uint8_t byte;
    };

    sim::VirtualRadio radio_;
    std::deque<Pending> pending_;
    std::int64_t inboundFreeNs_ = 0;
    std::int64_t outboundFreeNs_ = 0;
};

} // namespace r526::web
