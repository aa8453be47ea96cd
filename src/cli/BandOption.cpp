/*
 * Reads the --band option as two whole-MHz edges split at the first dash, and refuses anything
 * else with a usage error.
 */
#include "cli/BandOption.h"

#include <charconv>
#include <string_view>

namespace r526::cli {

namespace {

int parseEdge(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty side, a failed parse or trailing text such as "400x" gives -1, which the range
    // check below rejects.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return -1;
    }
    return value;
}

} // namespace

std::optional<BandEdges> bandFromOption(const CliArgs& args) {
    const auto text = args.value(BandOptionSpec.name);
    if (!text) {
        return std::nullopt;
    }
    const std::size_t dash = text->find('-');
    if (dash != std::string::npos) {
        const int low = parseEdge(std::string_view(*text).substr(0, dash));
        const int high = parseEdge(std::string_view(*text).substr(dash + 1));
        // "400-470" gives 400 and 470; "470-400" or "400-1000" fail this check and fall through to
        // the throw.
        if (low >= 0 && low < high && high <= layout::HighestBandEdgeMHz) {
            return BandEdges{low, high};
        }
    }
    throw UsageError("--band must be LOW-HIGH in MHz with 0 <= LOW < HIGH <= 999");
}

} // namespace r526::cli
