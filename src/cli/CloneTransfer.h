#pragma once

// What "read" and "write" share on their command lines: the ports, the retries, the trace and their
// help. The transfer itself runs through runTransfers (TransferRun.h), the clone dialog's own code.

#include "cli/CliCommand.h"

#include <string>
#include <vector>

namespace r526::cli {

inline constexpr int ExitTransferFailed = 3; // the radio transfer did not complete, or was interrupted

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

} // namespace r526::cli
