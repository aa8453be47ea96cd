/*
 * Keeps the tool's command list as an X-macro: one list of factory names expands once into
 * declarations of the factory functions and once into the initializer of a static vector that
 * calls each of them. cliCommands builds that vector on its first call and returns the same vector
 * afterwards; findCliCommand searches it linearly by name. The order of the list is the order of
 * the vector.
 */
#include "cli/CommandTable.h"

#include <algorithm>

namespace r526::cli {

// The table of commands, one line each. A command lives in its own file and defines the function
// named here (e.g. ShowCommand.cpp defines `CliCommand showCommand()`); adding a command means
// adding its file and its line.
#define R526_CLI_COMMANDS(COMMAND)                                                                           \
    COMMAND(showCommand)                                                                                     \
    COMMAND(newCommand)                                                                                      \
    COMMAND(exportRawCommand)                                                                                \
    COMMAND(importRawCommand)                                                                                \
    COMMAND(exportCsvCommand)                                                                                \
    COMMAND(importCsvCommand)                                                                                \
    COMMAND(printCommand)                                                                                    \
    COMMAND(readCommand)                                                                                     \
    COMMAND(writeCommand)                                                                                    \
    COMMAND(portsCommand)                                                                                    \
    COMMAND(backupsCommand)                                                                                  \
    COMMAND(diffCommand)

// Declaring each factory here lets this file compile without the command files' headers; the
// linker joins each call to its command file's definition.
#define R526_DECLARE_COMMAND(factory) CliCommand factory();
R526_CLI_COMMANDS(R526_DECLARE_COMMAND)
#undef R526_DECLARE_COMMAND

const std::vector<CliCommand>& cliCommands() {
#define R526_LIST_COMMAND(factory) factory(),
    // A function-local static is initialised once, on the first call, and the language makes that
    // initialisation thread-safe, so each factory runs once per process.
    static const std::vector<CliCommand> commands{R526_CLI_COMMANDS(R526_LIST_COMMAND)};
#undef R526_LIST_COMMAND
    return commands;
}

// Names compare exactly and case-sensitively; were two commands to share a name, the first in
// table order would be found.
const CliCommand* findCliCommand(std::string_view name) {
    const auto& commands = cliCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CliCommand& command) { return command.name == name; });
    // The pointer refers into the static vector, which is never changed, so it stays valid for the
    // rest of the program.
    return found == commands.end() ? nullptr : &*found;
}

} // namespace r526::cli
