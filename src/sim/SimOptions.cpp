/*
 * Parses the simulator's command line into SimOptions and derives the options of each radio in a
 * multi-radio run. parseSimOptions walks the arguments once, takes the next argument as the value
 * where an option needs one, and checks numbers against fixed ranges. Any unknown option, missing
 * value, bad number or disallowed combination throws SimUsageError with a message for the user.
 * radioOptions then gives radio K its own memory file and line-log name from the shared options.
 */
#include "sim/SimOptions.h"

#include "core/image/MemoryLayout.h"
#include "core/link/ImageComparison.h"

#include <charconv>

namespace r526::sim {

namespace {

// Accepts only a decimal number that fills the whole text and lies from minimum to maximum. "12x"
// stops at 'x', "+5" is not parsed, "" is invalid and "-1" is below 0, so all are rejected. The
// message names the range, e.g. "--noise needs a whole number from 0 to 1000".
int parseCount(const std::string& option, const std::string& text, int maximum, int minimum = 0) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < minimum || value > maximum)
        throw SimUsageError(option + " needs a whole number from " + std::to_string(minimum) + " to " +
                            std::to_string(maximum));
    return value;
}

// An image address, decimal or with a 0x prefix hexadecimal.
int parseAddress(const std::string& option, const std::string& text) {
    // A bare "0x" is not taken as hex, because the size must exceed 2. Parsed as decimal, it stops
    // at the 'x' and is rejected.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    int value = -1;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    // first == last rejects an empty text or an empty hex part. A value too large for int fails
    // through error, and the range check keeps the address inside the image, from 0 to ImageBytes
    // - 1.
    if (first == last || error != std::errc{} || end != last || value < 0 || value >= layout::ImageBytes)
        throw SimUsageError(option + " needs an address from 0 to " + addressText(layout::ImageBytes - 1));
    return value;
}

} // namespace

const char* simUsage() {
    return "Usage: r526-sim [--file RADIO.dat] [fault options]\n"
           "       r526-sim --count N [--dir FOLDER] [fault options]\n"
           "A virtual R-526 on a pseudo-terminal. Prints the device path on the first line of its output\n"
           "and serves read and write sessions until it is stopped (SIGINT or SIGTERM).\n"
           "  --file RADIO.dat    the radio's memory; created as a new radio if missing, saved after\n"
           "                      every completed write\n"
           "  --count N           N radios (1-64), each on its own pseudo-terminal at its own exact\n"
           "                      pace; their N device paths are printed first, one a line, in order\n"
           "  --dir FOLDER        with --count: radio K keeps its memory in FOLDER/radio-K.dat\n"
           "                      (the folder is created if missing); without it the memories are\n"
           "                      new radios that last as long as the process\n"
           "  --line-log FILE     a line per arrival of bytes: the line settings the program had set\n"
           "                      then (e.g. \"9600 8N2\") and the bytes in hexadecimal; with --count,\n"
           "                      radio K writes FILE.K\n"
           "  --log-times         with --line-log: every line begins with the time in microseconds\n"
           "                      since the radio started, and the radio's own bytes get lines too,\n"
           "                      \"TIME radio\" and the bytes, at the moment they were sent\n"
           "  --version           print the version and exit\n"
           "  --help              print this help and exit\n"
           "A radio that hangs up prints its new device path; with --count as \"K PATH\".\n"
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
           "  --turnaround MS     pause MS milliseconds before each answer\n"
           "  --corrupt-write ADDR store the byte written at ADDR (0x3F0 or 1008) with bit 0 flipped,\n"
           "                      and acknowledge the block as usual\n"
           "  --restart-delay MS  after the end command, ignore all input for MS milliseconds while\n"
           "                      the radio restarts (default 0)\n";
}

SimOptions parseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    SimFaults& f = options.faults;
    bool countGiven = false; // "--count 1 --dir FOLDER" is one radio kept in FOLDER/radio-1.dat
    // Every argument, index 0 included, is matched as an option, so args holds only the options; a
    // program name there would be an unknown option.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // value() takes the following argument as this option's value. An option that ends the
        // list throws instead of reading past it.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw SimUsageError(a + " needs a value");
            // The pre-increment moves i onto the value, and the loop's own ++i then steps past it,
            // so a value is never read as an option.
            return args[++i];
        };
        // A repeated option overwrites its earlier value, and a repeated flag simply stays set.
        if (a == "--help" || a == "-h")
            options.help = true;
        else if (a == "--version")
            options.version = true;
        else if (a == "--file")
            options.file = value();
        else if (a == "--count") {
            // The count ranges from 1 to 64, so "--count 0" is rejected here.
            options.count = parseCount(a, value(), 64, 1);
            countGiven = true;
        } else if (a == "--dir")
            options.dir = value();
        else if (a == "--line-log")
            options.lineLog = value();
        else if (a == "--log-times")
            options.lineLogTimes = true;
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
        else if (a == "--corrupt-write")
            f.corruptWrite = parseAddress(a, value());
        else if (a == "--restart-delay")
            f.restartDelayMs = parseCount(a, value(), 60000);
        else
            throw SimUsageError("unknown option " + a);
    }
    // These checks run after the whole list, so the order of the options does not matter. --file
    // with a count of 1 still passes.
    if (options.count > 1 && options.file)
        throw SimUsageError("--file names one radio's memory; with --count use --dir");
    if (options.lineLogTimes && !options.lineLog)
        throw SimUsageError("--log-times times the lines of the line log; give --line-log too");
    // --dir requires --count to be present, but --count without --dir is accepted.
    if (!countGiven && options.dir)
        throw SimUsageError("--dir holds the memories of several radios; use it with --count");
    return options;
}

// Turns the shared options into one radio's: the count becomes 1 and dir is cleared, while the
// faults and other settings are copied unchanged.
SimOptions radioOptions(const SimOptions& options, int number) {
    SimOptions radio = options;
    radio.count = 1;
    radio.dir.reset();
    // With --dir d and number 3, the file becomes d/radio-3.dat, replacing any --file. Without
    // --dir, a given file stays as it is.
    if (options.dir)
        radio.file = *options.dir + "/radio-" + std::to_string(number) + ".dat";
    // With --line-log log, radio 3 logs to log.3, so radios never share a log file.
    if (options.lineLog)
        radio.lineLog = *options.lineLog + "." + std::to_string(number);
    return radio;
}

} // namespace r526::sim
