#include "cli/CliCommand.h"
#include "core/app/AppState.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/image/ImageOps.h"

#include <charconv>
#include <string_view>

namespace r526::cli {

namespace {

constexpr int HighestBandEdgeMHz = 999;

int parseEdge(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return -1;
    }
    return value;
}

// "LOW-HIGH" in whole MHz with 0 <= LOW < HIGH <= 999.
std::pair<int, int> parseBand(const std::string& text) {
    const std::size_t dash = text.find('-');
    if (dash != std::string::npos) {
        const int low = parseEdge(std::string_view(text).substr(0, dash));
        const int high = parseEdge(std::string_view(text).substr(dash + 1));
        if (low >= 0 && low < high && high <= HighestBandEdgeMHz) {
            return {low, high};
        }
    }
    throw UsageError("--band must be LOW-HIGH in MHz with 0 <= LOW < HIGH <= 999");
}

int runNew(const CliArgs& args, CliIo&) {
    AppState state;
    if (const auto band = args.value("--band")) {
        const auto [low, high] = parseBand(*band);
        state.bandLowMHz = static_cast<std::int16_t>(low);
        state.bandHighMHz = static_cast<std::int16_t>(high);
    }
    fillNewImage(state);
    writeFileAtomically(args.positional(0), buildDataFile(state.image));
    return ExitOk;
}

} // namespace

CliCommand newCommand() {
    return {"new",
            "OUT.dat [--band LOW-HIGH]",
            "Writes a data file holding a new image: no channels, the factory options and the band.\n\n"
            "  --band LOW-HIGH  band edges in whole MHz, 0 <= LOW < HIGH <= 999 (default 400-470)\n",
            {{"--band", true}},
            1,
            1,
            runNew};
}

} // namespace r526::cli
