/*
 * Implements "diff": both data files are parsed, compared over the whole image in the chosen
 * language, and the result is printed either as text lines or as one JSON object. The exit status
 * reports the comparison itself, 0 for equal and 1 for different, so the command's usage mistakes
 * are moved to status 2.
 */
#include "cli/CliCommand.h"
#include "cli/LanguageOption.h"
#include "cli/TextLayout.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/link/ImageComparison.h"

#include <ostream>
#include <string>

namespace r526::cli {

namespace {

constexpr int ExitDiffer = 1;

// Each of the three arrays puts ", " between its items, and every text goes through jsonString. An
// entry of other_addresses pairs the address with its byte in a and its byte in b; "addresses"
// lists every differing address.
void printJson(std::ostream& out, const ImageComparison& result, const DataImage& a, const DataImage& b) {
    out << "{\"equal\": " << (result.equal() ? "true" : "false") << ", \"changes\": [";
    for (std::size_t i = 0; i < result.lines.size(); ++i)
        out << (i == 0 ? "" : ", ") << jsonString(result.lines[i]);
    out << "], \"other_addresses\": [";
    for (std::size_t i = 0; i < result.otherAddresses.size(); ++i) {
        const int address = result.otherAddresses[i];
        out << (i == 0 ? "" : ", ") << "{\"address\": " << jsonString(addressText(address))
            << ", \"from\": " << jsonString(byteText(a[address]))
            << ", \"to\": " << jsonString(byteText(b[address])) << '}';
    }
    out << "], \"addresses\": [";
    for (std::size_t i = 0; i < result.addresses.size(); ++i)
        out << (i == 0 ? "" : ", ") << jsonString(addressText(result.addresses[i]));
    out << "]}\n";
}

int runDiff(const CliArgs& args, CliIo& io) {
    const Language language = languageFromOption(args);
    // A file that cannot be read or parsed throws, and the dispatcher turns that into a message
    // and a status; a is read before b.
    const DataImage a = parseDataFile(readWholeFile(args.positional(0)));
    const DataImage b = parseDataFile(readWholeFile(args.positional(1)));
    // WholeImage compares every address of the two images.
    const ImageComparison result = compareImages(a, b, ComparedBytes::WholeImage, language);
    if (args.has("--json")) {
        printJson(io.out, result, a, b);
    } else {
        for (const std::string& line : differenceLines(result, a, b))
            io.out << line << '\n';
    }
    // The status is the same whether text or JSON was printed.
    return result.equal() ? ExitOk : ExitDiffer;
}

} // namespace

// The aggregate initializer fills the fields in CliCommand's declared order and leaves usageExit
// at its default until the next statement sets it; exactly two positionals are required.
CliCommand diffCommand() {
    CliCommand command{
        "diff",
        "A.dat B.dat [--lang en|zh] [--json]",
        "Compares two data files: the channels, options and band that differ, in the words of\n"
        "\"show\" (e.g. \"CH 3 TX Freq: 467.56250 -> 467.57500\", \"Squelch Level: 2 -> 3\"), then\n"
        "every other differing address with its two byte values (\"0x200: FF -> 00\").\n"
        "Exit status 0 when the images are equal, 1 when they differ, 2 when a file cannot be read\n"
        "or the command line is wrong.\n\n"
        "  --lang en|zh  language of the texts (default en)\n"
        "  --json        one JSON object: {\"equal\", \"changes\": [texts], \"other_addresses\":\n"
        "                [{\"address\", \"from\", \"to\"}], \"addresses\": [every differing address]}\n",
        {LanguageOptionSpec, {"--json", false}},
        2,
        2,
        runDiff};
    // 1 says the files differ, so a wrong command line is trouble, as with diff(1).
    command.usageExit = ExitFailure;
    return command;
}

} // namespace r526::cli
