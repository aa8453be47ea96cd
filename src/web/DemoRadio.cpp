/*
 * Simulates a serial line between the page and the virtual radio. write() times each byte the page
 * sends by when the inbound line is free, hands it to the radio, and queues every answer byte with
 * the time its last bit finishes crossing the outbound line. arrived() drains that queue up to the
 * page's current time, and nextArrivalMs() tells the page when to look again. Each direction keeps
 * its own free time, so bytes on one line follow one another.
 */
#include "web/DemoRadio.h"

#include <algorithm>

namespace r526::web {

namespace {
// Converts page milliseconds to nanoseconds, truncating toward zero; 1.5 ms becomes 1'500'000.
std::int64_t toNs(double ms) {
    return static_cast<std::int64_t>(ms * 1'000'000.0);
}
} // namespace

DemoRadio::DemoRadio(const DataImage& memory) : radio_(memory, sim::SimFaults{}) {}

void DemoRadio::write(const std::vector<std::uint8_t>& bytes, double nowMs) {
    const std::int64_t now = toNs(nowMs);
    for (std::uint8_t byte : bytes) {
        // A byte counts as received one byte time after the line was free.
        const std::int64_t arrival = std::max(inboundFreeNs_, now) + ByteTimeNs;
        // Later bytes of the same write queue behind this one: three bytes written together at an
        // idle line arrive one, two and three byte times after now.
        inboundFreeNs_ = arrival;
        // The radio takes microseconds, so the nanosecond arrival is divided by 1000 and the
        // fraction dropped.
        for (const auto& output : radio_.receive(byte, arrival / 1000)) {
            for (std::uint8_t b : output.bytes) {
                // An answer byte starts no earlier than the radio allows and no earlier than the
                // previous answer byte has left the line; its due time is one byte time after that
                // start.
                const std::int64_t start = std::max(output.notBeforeUs * 1000, outboundFreeNs_);
                outboundFreeNs_ = start + ByteTimeNs;
                pending_.push_back({outboundFreeNs_, b});
            }
        }
    }
}

std::vector<std::uint8_t> DemoRadio::arrived(double nowMs) {
    const std::int64_t now = toNs(nowMs);
    std::vector<std::uint8_t> bytes;
    // Due times only grow as bytes are queued, so the queue is in due order and draining stops at
    // the first byte still under way.
    while (!pending_.empty() && pending_.front().dueNs <= now) {
        bytes.push_back(pending_.front().byte);
        pending_.pop_front();
    }
    return bytes;
}

double DemoRadio::nextArrivalMs() const {
    // The front byte's due time goes back to milliseconds so the page can set a timer for it.
    return pending_.empty() ? -1.0 : static_cast<double>(pending_.front().dueNs) / 1'000'000.0;
}

} // namespace r526::web
