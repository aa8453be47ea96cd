#pragma once

// The r526-cli front end: picks the command named by the first argument, parses the rest and runs
// it, turning every failure into a message on the error stream and an exit status.

#include "cli/CliCommand.h"

#include <string>
#include <vector>

namespace r526::cli {

// args are the arguments after the program name. Returns the exit status.
int runCli(const std::vector<std::string>& args, CliIo& io);

} // namespace r526::cli
