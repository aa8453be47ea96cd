/*
 * Runs one virtual radio on a pseudo-terminal line. start truncates the line log, loads or creates
 * the memory, builds the VirtualRadio and opens the line, and serve then loops on ppoll until the
 * stop flag is set. Each read is logged with the line settings and fed byte by byte to the radio
 * at a paced arrival time. The answers are queued in pending_ with one deadline per byte, and
 * sendDue writes them as they fall due.
 */
#include "sim/SimServer.h"

#include "core/app/AppState.h"
#include "core/app/ImageOps.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <poll.h>
#include <stdexcept>
#include <system_error>
#include <time.h>

namespace r526::sim {

namespace {

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Wait used when nothing is queued, so the stop flag is rechecked at least every 200 ms even on an
// idle line.
constexpr std::int64_t IdlePollNs = 200'000'000;

} // namespace

SimServer::SimServer(const SimOptions& options, std::ostream& paths, std::ostream& errors)
    : options_(options), paths_(paths), errors_(errors) {}

DataImage SimServer::loadMemory() {
    if (!options_.file)
        return [] {
            AppState state;
            fillNewImage(state);
            return state.image;
        }();
    // A named file that does not exist yet is created from a fresh image, so later saves and
    // reruns find it.
    if (std::filesystem::exists(*options_.file))
        return parseDataFile(readWholeFile(*options_.file));
    AppState state;
    fillNewImage(state);
    writeFileAtomically(*options_.file, buildDataFile(state.image));
    return state.image;
}

void SimServer::save() {
    if (!options_.file)
        return;
    try {
        writeFileAtomically(*options_.file, buildDataFile(radio_->memory()));
    } catch (const std::exception& e) {
        errors_ << "r526-sim: the memory could not be saved: " << e.what() << std::endl;
    }
}

void SimServer::openLine() {
    line_ = std::make_unique<PtyLine>();
    paths_ << line_->devicePath() << std::endl;
}

int SimServer::run(const volatile std::sig_atomic_t& stop) {
    if (const int status = start())
        return status;
    return serve(stop);
}

int SimServer::start() {
    startNs_ = nowNs();
    try {
        if (options_.lineLog) {
            lineLog_.open(*options_.lineLog, std::ios::trunc);
            if (!lineLog_)
                throw std::runtime_error("the line log " + *options_.lineLog + " cannot be written");
        }
        // The memory is loaded before the line is opened, so a failure to read or create it prints
        // no device path; any failure here gives status 1.
        radio_ = std::make_unique<VirtualRadio>(loadMemory(), options_.faults);
        openLine();
    } catch (const std::exception& e) {
        errors_ << "r526-sim: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

int SimServer::serve(const volatile std::sig_atomic_t& stop) {
    try {
        while (!stop) {
            const std::int64_t now = nowNs();
            sendDue(now);
            // Sleeps until the earliest queued byte is due, or for the idle wait if none is
            // queued; a deadline already passed gives a zero timeout.
            const std::int64_t waitNs =
                pending_.empty() ? IdlePollNs : std::max<std::int64_t>(0, pending_.front().dueNs - now);
            timespec timeout{static_cast<time_t>(waitNs / 1'000'000'000),
                             static_cast<long>(waitNs % 1'000'000'000)};
            pollfd fd{line_->fd(), POLLIN, 0};
            const int ready = ::ppoll(&fd, 1, &timeout, nullptr);
            // EINTR, as when a signal arrives, is not an error: the loop goes round and rechecks
            // stop.
            if (ready < 0 && errno != EINTR)
                throw std::system_error(errno, std::generic_category(), "ppoll");
            if (ready > 0 && (fd.revents & POLLIN)) {
                const std::vector<std::uint8_t> bytes = line_->readAvailable();
                const std::int64_t at = nowNs();
                logLine(at, line_->lineSettings(), bytes);
                received(bytes, at);
            }
        }
    } catch (const std::exception& e) {
        errors_ << "r526-sim: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

void SimServer::received(const std::vector<std::uint8_t>& bytes, std::int64_t nowNs) {
    for (std::uint8_t byte : bytes) {
        // Each byte completes one byte time after the later of now and the end of the previous
        // byte, so three bytes read together at 0 arrive at 1145833, 2291666 and 3437499 ns. The
        // radio is given microseconds.
        const std::int64_t arrival = std::max(inboundFreeNs_, nowNs) + ByteTimeNs;
        inboundFreeNs_ = arrival;
        for (const auto& output : radio_->receive(byte, arrival / 1000)) {
            for (std::uint8_t b : output.bytes) {
                // An answer byte starts no earlier than the radio allows and not before the
                // previous one has gone out, and it is due at the end of its own byte time.
                const std::int64_t start = std::max(output.notBeforeUs * 1000, outboundFreeNs_);
                outboundFreeNs_ = start + ByteTimeNs;
                pending_.push_back({outboundFreeNs_, b});
            }
        }
        // On a hang-up the queued answer is dropped, the session is forgotten and a new line is
        // opened with its path printed; the rest of this read goes with the old line.
        if (radio_->takeHangup()) {
            pending_.clear();
            radio_->resetSession();
            line_->hangUp();
            openLine();
            return;
        }
        if (radio_->takeWriteCompleted())
            save();
    }
}

// The settings are read as soon as the bytes are seen, before anything else is done with them.
// Timed lines begin with the microseconds since the radio started.
void SimServer::logLine(std::int64_t atNs, const std::string& label, const std::vector<std::uint8_t>& bytes) {
    if (!lineLog_.is_open() || bytes.empty())
        return;
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string line = options_.lineLogTimes ? std::to_string((atNs - startNs_) / 1000) + ' ' + label : label;
    for (std::uint8_t b : bytes) {
        line += ' ';
        line += Hex[b >> 4];
        line += Hex[b & 0x0F];
    }
    lineLog_ << line << std::endl;
}

void SimServer::sendDue(std::int64_t nowNs) {
    std::vector<std::uint8_t> sent;
    while (!pending_.empty() && pending_.front().dueNs <= nowNs) {
        line_->write(&pending_.front().byte, 1);
        sent.push_back(pending_.front().byte);
        pending_.pop_front();
    }
    // Sent bytes are logged only in timed mode; logLine skips an empty batch.
    if (options_.lineLogTimes)
        logLine(nowNs, "radio", sent);
}

} // namespace r526::sim
