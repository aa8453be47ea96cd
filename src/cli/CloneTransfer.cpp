#include "cli/CloneTransfer.h"

#include "core/app/StringTable.h"
#include "platform/CloneRunner.h"

#include <QCoreApplication>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace r526::cli {

namespace {

// The transfer runs on the Qt event loop; a tool run needs an application object for it.
void EnsureEventLoop() {
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "r526-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

int ParseRetries(const CliArgs& args) {
    const auto text = args.value("--retries");
    if (!text)
        return 0;
    int value = -1;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0 || value > 100)
        throw UsageError("--retries must be a whole number from 0 to 100");
    return value;
}

// The diagnostics log, one line a line, each behind the seconds since the start. The file is
// proved writable before the transfer begins; a later write failure is remembered, never thrown,
// so that a completed transfer is kept whatever happens to its trace.
class TraceFile {
  public:
    TraceFile(const std::string& path, const std::string& heading) : path_(path) {
        file_ = std::fopen(path.c_str(), "wb");
        if (file_ == nullptr)
            throw UsageError("the trace file " + path + " cannot be written: " + std::strerror(errno));
        note(heading);
        if (!error_.empty())
            throw UsageError("the trace file " + path + " cannot be written: " + error_);
    }
    ~TraceFile() {
        if (file_ != nullptr)
            std::fclose(file_);
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    void note(const std::string& line) { put(stamp() + "# " + line + '\n'); }

    void log(std::string_view text) {
        pending_ += text;
        for (std::size_t end; (end = pending_.find("\r\n")) != std::string::npos;
             pending_.erase(0, end + 2)) {
            const std::string line = pending_.substr(0, end);
            put(line.empty() ? std::string("\n") : stamp() + line + '\n');
        }
    }

    // Closes the file; the system's reason when any part of the trace was not written, else empty.
    std::string finish() {
        if (std::fclose(file_) != 0 && error_.empty())
            error_ = std::strerror(errno != 0 ? errno : EIO);
        file_ = nullptr;
        return error_;
    }

    const std::string& path() const { return path_; }

  private:
    // Writes and flushes at once, so that the trace is complete up to a crash or a cut line.
    void put(const std::string& text) {
        if (!error_.empty())
            return;
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0)
            error_ = std::strerror(errno != 0 ? errno : EIO);
    }

    std::string stamp() const {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        char text[32];
        std::snprintf(text, sizeof text, "[%9.3f] ", seconds);
        return text;
    }

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string error_;
    std::string pending_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace

std::vector<CliOptionSpec> CloneTransferOptions() {
    return {{"--port", true}, {"--trace", true}, {"--retries", true}};
}

const char* CloneTransferOptionHelp() {
    return "  --port PORT   COM1..COM4 (the devices the program's settings give them) or a device path\n"
           "  --trace FILE  write every byte exchanged to FILE, in the diagnostics log format,\n"
           "                each line behind the seconds since the start\n"
           "  --retries N   repeat a failed transfer up to N more times (default 0)\n"
           "Progress goes to the error stream. A transfer that fails after the protocol's own\n"
           "handshake retries ends with the reason and exit status 3.\n";
}

bool RunCloneTransfer(CloneDirection direction, const DataImage& image, const CliArgs& args, CliIo& io,
                      DataImage& result) {
    const auto port = args.value("--port");
    if (!port || port->empty())
        throw UsageError("--port PORT is required");
    const int retries = ParseRetries(args);
    const char* command = direction == CloneDirection::Read ? "read" : "write";
    std::unique_ptr<TraceFile> trace;
    if (const auto path = args.value("--trace"))
        trace = std::make_unique<TraceFile>(*path, std::string("r526-cli ") + command + " on " + *port);

    // One updating line on a terminal, a line per step otherwise.
    const bool terminal = &io.err == &std::cerr && ::isatty(STDERR_FILENO);
    const std::string label = std::string(Text(1270, false)) + ":  ";
    int shown = -1;
    CloneRunner::Hooks hooks;
    hooks.progress = [&](int blocks) {
        const int percent = clonewire::CompletionPercent(blocks);
        if (percent == shown)
            return;
        shown = percent;
        if (terminal)
            io.err << '\r' << label << percent << '%' << std::flush;
        else
            io.err << label << percent << "%\n";
    };
    hooks.attemptStarted = [&](int attempt) {
        shown = -1;
        if (attempt > 1) {
            if (terminal)
                io.err << '\n';
            io.err << "Transfer failed; trying again (" << attempt - 1 << " of " << retries << ")\n";
        }
        if (trace)
            trace->note("transfer " + std::to_string(attempt) + " of up to " + std::to_string(retries + 1));
    };
    if (trace)
        hooks.log = [&](std::string_view text) { trace->log(text); };

    EnsureEventLoop();
    CloneRunner runner(direction, image, QString::fromStdString(*port), hooks);
    const CloneRunner::Result outcome = runner.run(retries);
    if (terminal && shown >= 0)
        io.err << '\n';
    if (trace) {
        const std::string traceError = trace->finish();
        if (!traceError.empty())
            io.err << "r526-cli " << command << ": warning: the trace file " << trace->path()
                   << " could not be written completely: " << traceError << '\n';
    }
    if (!outcome.completed) {
        io.err << "r526-cli " << command << ": the transfer failed: " << outcome.failure << '\n';
        return false;
    }
    result = runner.cloneBuffer();
    return true;
}

} // namespace r526::cli
