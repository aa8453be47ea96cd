/*
 * Helpers the read and write commands share: they create a Qt application on demand so the
 * transfers have an event loop, turn --retries, --port and --ports into checked values, and supply
 * the option specs and help text both commands declare. Apart from the application object, which
 * once made lives until the process ends, the helpers keep no state.
 */
#include "cli/CloneTransfer.h"

#include "core/image/MemoryLayout.h"
#include "core/link/ImageComparison.h"

#include <QCoreApplication>

#include <charconv>
#include <string>

namespace r526::cli {

// Nothing is created when an application already exists, for example one made by a test; otherwise
// the function-local static makes one on the first call.
void ensureEventLoop() {
    if (QCoreApplication::instance() != nullptr)
        return;
    // argc and argv are static because QCoreApplication keeps referring to them, and the
    // application itself lives until program exit.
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
    // from_chars must consume the whole text, so "3x", " 3" and "+3" fail; "-1" parses but fails
    // the range check, and overflow sets an error. All of them give the same UsageError.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0 || value > 100)
        throw UsageError("--retries must be a whole number from 0 to 100");
    return value;
}

std::vector<std::string> portArguments(const CliArgs& args) {
    // The --port values come first, in command-line order; the --ports list is appended after
    // them.
    std::vector<std::string> ports = args.values("--port");
    if (const auto list = args.value("--ports")) {
        std::size_t begin = 0;
        // Splits on every comma and keeps empty pieces: "COM1,,COM2" yields an empty middle port
        // and "COM1," a trailing empty one, both refused below.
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
    // Only --port is repeatable; --ports, --trace and --retries may each be given once.
    return {{"--port", true, true}, {"--ports", true}, {"--trace", true}, {"--retries", true}};
}

const char* cloneTransferOptionHelp() {
    return "  --port PORT   COM1..COM4 (the devices the program's settings give them) or a device path;\n"
           "                given more than once, every radio is served at the same time\n"
           "  --ports LIST  several ports at once, separated by commas (COM1,COM2,/dev/ttyUSB5)\n"
           "  --trace FILE  write every byte exchanged to FILE, in the diagnostics log format,\n"
           "                each line behind the seconds since the start; with several ports,\n"
           "                one file per port, FILE.COM1, FILE.ttyUSB5, ... (two devices whose\n"
           "                names give the same file are refused before anything is sent)\n"
           "  --retries N   repeat a failed transfer up to N more times (default 0)\n"
           "Progress goes to the error stream, one line per radio. A transfer that fails after the\n"
           "protocol's own handshake retries ends with the reason and exit status 3. Ctrl+C or\n"
           "SIGTERM cancels every transfer, closes each port and tells how far each radio was\n"
           "changed; the exit status is then 3.\n";
}

// The text is built from the layout constants, so the last shown address is ImageBytes - 1 and the
// ranges change with the layout.
std::string transferredRangesText() {
    return addressText(0) + "-" + addressText(layout::LastLowTransferredAddress) + " and " +
           addressText(layout::FirstHighTransferredAddress) + "-" + addressText(layout::ImageBytes - 1);
}

} // namespace r526::cli
