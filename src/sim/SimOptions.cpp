#include "sim/SimOptions.h"

#include <charconv>

namespace r526::sim {

namespace {

int parseCount(const std::string& option, const std::string& text, int maximum) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > maximum)
        throw SimUsageError(option + " needs a whole number from 0 to " + std::to_string(maximum));
    return value;
}

} // namespace

const char* simUsage() {
    return "Usage: r526-sim [--file RADIO.dat] [fault options]\n"
           "A virtual R-526 on a pseudo-terminal. Prints the device path on the first line of its output\n"
           "and serves read and write sessions until it is stopped (SIGINT or SIGTERM).\n"
           "  --file RADIO.dat    the radio's memory; created as a new radio if missing, saved after\n"
           "                      every completed write\n"
           "Faults:\n"
           "  --silent            never answer\n"
           "  --bad-handshake     answer the handshake with 15 instead of 06\n"
           "  --echo              send every received byte back before the answer\n"
           "  --noise N           N stray bytes before every answer\n"
           "  --short-ident       answer the identification with 7 bytes\n"
           "  --short-block K     block K (address / 8): read answer one byte short, write unanswered\n"
           "  --nak-then-ack      answer block writes with 15, then 06 80 ms later\n"
           "  --nak-no-ack        answer block writes with 15 only\n"
           "  --hangup-at-block K vanish when block K is asked for (once); a new device path follows\n"
           "  --turnaround MS     pause MS milliseconds before each answer\n";
}

SimOptions parseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    SimFaults& f = options.faults;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw SimUsageError(a + " needs a value");
            return args[++i];
        };
        if (a == "--help" || a == "-h")
            options.help = true;
        else if (a == "--file")
            options.file = value();
        else if (a == "--silent")
            f.silent = true;
        else if (a == "--bad-handshake")
            f.badHandshake = true;
        else if (a == "--echo")
            f.echo = true;
        else if (a == "--noise")
            f.noise = parseCount(a, value(), 1000);
        else if (a == "--short-ident")
            f.shortIdent = true;
        else if (a == "--short-block")
            f.shortBlock = parseCount(a, value(), 127);
        else if (a == "--nak-then-ack")
            f.nakThenAck = true;
        else if (a == "--nak-no-ack")
            f.nakNoAck = true;
        else if (a == "--hangup-at-block")
            f.hangupAtBlock = parseCount(a, value(), 127);
        else if (a == "--turnaround")
            f.turnaroundMs = parseCount(a, value(), 60000);
        else
            throw SimUsageError("unknown option " + a);
    }
    return options;
}

} // namespace r526::sim
