#pragma once

#include "cli/CliCommand.h"

#include <string_view>
#include <vector>

namespace r526::cli {

// Every command of the tool, in the order the overview lists them.
const std::vector<CliCommand>& cliCommands();

// The command of that name, or nullptr.
const CliCommand* findCliCommand(std::string_view name);

} // namespace r526::cli
