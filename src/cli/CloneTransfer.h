#pragma once

// What "read" and "write" share: the transfer with the radio through the very engine and port
// code of the clone dialog, progress on the error stream, an optional timestamped trace file of
// every byte exchanged, and whole-transfer retries.

#include "cli/CliCommand.h"
#include "core/image/DataImage.h"
#include "core/link/CloneWire.h"

#include <string>
#include <vector>

namespace r526::cli {

inline constexpr int ExitTransferFailed = 3; // the radio transfer did not complete

// The transfer runs on the Qt event loop; a tool run needs an application object for it.
void ensureEventLoop();
// The value of --retries (0 when absent); throws UsageError for values outside 0-100.
int parseRetries(const CliArgs& args);

// The ports of --port (given once or more) and --ports (a comma-separated list), in order; the same
// port may appear twice. Throws UsageError when none is given or one is empty.
std::vector<std::string> portArguments(const CliArgs& args);

// The options both commands take.
std::vector<CliOptionSpec> cloneTransferOptions();
const char* cloneTransferOptionHelp();
// The address ranges a transfer moves, for the help texts: "0x000-0x127 and 0x3B0-0x3FF".
std::string transferredRangesText();

// Runs the transfer of `image` (the clone buffer) with the radio on --port. Returns true when it
// completed; `result` then holds the clone buffer after the transfer. On failure the reason is on
// io.err. Throws UsageError for bad --port/--retries values and for a trace file that cannot be
// written, before anything is sent; a trace that fails later only adds a warning on io.err.
bool runCloneTransfer(CloneDirection direction, const DataImage& image, const CliArgs& args, CliIo& io,
                      DataImage& result);

} // namespace r526::cli
