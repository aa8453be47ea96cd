#include "cli/CloneTransfer.h"

#include "cli/TraceFile.h"
#include "core/image/MemoryLayout.h"
#include "core/link/ImageComparison.h"
#include "core/text/StringTable.h"
#include "platform/CloneRunner.h"

#include <QCoreApplication>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace r526::platform;

namespace r526::cli {

void ensureEventLoop() {
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "r526-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

int parseRetries(const CliArgs& args) {
    const auto text = args.value("--retries");
    if (!text)
        return 0;
    int value = -1;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0 || value > 100)
        throw UsageError("--retries must be a whole number from 0 to 100");
    return value;
}

std::vector<std::string> portArguments(const CliArgs& args) {
    std::vector<std::string> ports = args.values("--port");
    if (const auto list = args.value("--ports")) {
        std::size_t begin = 0;
        while (true) {
            const std::size_t comma = list->find(',', begin);
            ports.push_back(
                list->substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
            if (comma == std::string::npos)
                break;
            begin = comma + 1;
        }
    }
    if (ports.empty())
        throw UsageError("--port PORT is required");
    for (const std::string& port : ports)
        if (port.empty())
            throw UsageError("a port named by --port or --ports is empty");
    return ports;
}

std::vector<CliOptionSpec> cloneTransferOptions() {
    return {{"--port", true, true}, {"--ports", true}, {"--trace", true}, {"--retries", true}};
}

const char* cloneTransferOptionHelp() {
    return "  --port PORT   COM1..COM4 (the devices the program's settings give them) or a device path;\n"
           "                given more than once, every radio is served at the same time\n"
           "  --ports LIST  several ports at once, separated by commas (COM1,COM2,/dev/ttyUSB5)\n"
           "  --trace FILE  write every byte exchanged to FILE, in the diagnostics log format,\n"
           "                each line behind the seconds since the start; with several ports,\n"
           "                one file per port, FILE.COM1, FILE.ttyUSB5, ...\n"
           "  --retries N   repeat a failed transfer up to N more times (default 0)\n"
           "Progress goes to the error stream. A transfer that fails after the protocol's own\n"
           "handshake retries ends with the reason and exit status 3.\n";
}

std::string transferredRangesText() {
    return addressText(0) + "-" + addressText(layout::LastLowTransferredAddress) + " and " +
           addressText(layout::FirstHighTransferredAddress) + "-" + addressText(layout::ImageBytes - 1);
}

bool runCloneTransfer(CloneDirection direction, const DataImage& image, const CliArgs& args, CliIo& io,
                      DataImage& result) {
    const std::string port = portArguments(args).front();
    const int retries = parseRetries(args);
    const char* command = direction == CloneDirection::Read ? "read" : "write";
    std::unique_ptr<TraceFile> trace;
    if (const auto path = args.value("--trace"))
        trace = std::make_unique<TraceFile>(*path, std::string("r526-cli ") + command + " on " + port);

    // One updating line on a terminal, a line per step otherwise.
    const bool terminal = &io.err == &std::cerr && ::isatty(STDERR_FILENO);
    const std::string label =
        std::string(r526::text(TextId::CompletionPercentage, Language::English)) + ":  ";
    int shown = -1;
    CloneRunner::Hooks hooks;
    hooks.progress = [&](int blocks) {
        const int percent = clonewire::completionPercent(blocks);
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

    ensureEventLoop();
    CloneRunner runner(direction, image, QString::fromStdString(port), hooks);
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
