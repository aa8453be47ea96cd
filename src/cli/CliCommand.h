#pragma once

// One subcommand of r526-cli: its name, how it is called, the options it accepts and what it does.
// Commands are listed in CommandTable.cpp; each lives in its own file.

#include "cli/CliArgs.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace r526::cli {

// Exit statuses of the tool.
inline constexpr int ExitOk = 0;
inline constexpr int ExitUsage = 1;   // the command line was wrong
inline constexpr int ExitFailure = 2; // an input file is unreadable or invalid, or the work failed
inline constexpr int ExitOutput = 4;  // an output file could not be written, or was refused

// The streams a command writes to; tests pass string streams.
struct CliIo {
    std::ostream& out;
    std::ostream& err;
};

struct CliCommand {
    std::string name;
    std::string synopsis;    // arguments after the name, e.g. "FILE.dat [--json]"
    std::string description; // a few lines for --help
    std::vector<CliOptionSpec> options;
    int minPositionals = 0;
    int maxPositionals = 0;
    // Does the work. Usage mistakes throw UsageError, failures throw (FileError, IncorrectFileType,
    // any std::exception); the dispatcher turns them into messages and exit statuses.
    std::function<int(const CliArgs& args, CliIo& io)> run;
    // The exit status of a usage mistake, for a command whose 1 already means something else.
    int usageExit = ExitUsage;
};

} // namespace r526::cli
