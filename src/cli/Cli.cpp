/*
 * Runs the command-line tool: runCli looks at the first argument for version, help or a command
 * name, finds the command in the table, and runCommand parses the rest against that command's
 * options and positional counts before calling it. Each kind of exception is turned into one exit
 * status and a message on the error stream, so commands report failures by throwing.
 */
#include "cli/Cli.h"

#include "cli/CloneTransfer.h"
#include "cli/CommandTable.h"
#include "core/files/DataFile.h"
#include "core/files/FileIO.h"

#include <algorithm>
#include <ostream>

namespace r526::cli {

namespace {

constexpr const char* ToolName = "r526-cli";

void printOverview(std::ostream& out) {
    out << "usage: " << ToolName << " COMMAND [ARGUMENTS]\n\n"
        << "Commands:\n";
    for (const CliCommand& command : cliCommands()) {
        out << "  " << command.name << ' ' << command.synopsis << '\n';
    }
    out << "\nExit status:\n"
        << "  " << ExitOk << "  success (diff: the files are equal)\n"
        << "  " << ExitUsage << "  the command line is wrong (diff: the files differ)\n"
        << "  " << ExitFailure
        << "  an input file is unreadable or invalid (diff: also a wrong command line)\n"
        << "  " << ExitTransferFailed
        << "  the radio transfer did not complete, or was cancelled by Ctrl+C (SIGINT) or SIGTERM\n"
        << "  " << ExitOutput << "  an output file could not be written, or was refused because it is an\n"
        << "     input or not a regular file; nothing was replaced\n";
    out << "\nRun '" << ToolName << " COMMAND --help' for the details of a command, '" << ToolName
        << " --version' for the version.\n";
}

void printCommandUsage(std::ostream& out, const CliCommand& command) {
    out << "usage: " << ToolName << ' ' << command.name << ' ' << command.synopsis << '\n';
}

void printCommandHelp(std::ostream& out, const CliCommand& command) {
    printCommandUsage(out, command);
    out << '\n' << command.description;
    // Descriptions that already end in a newline get none added, so help never ends with a blank
    // line.
    if (!command.description.empty() && command.description.back() != '\n') {
        out << '\n';
    }
}

bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// Catch clauses are tried in order, so the file errors must stay ahead of the std::exception
// clause; a usage error takes the command's own usage status, which can differ from one command to
// another.
int runCommand(const CliCommand& command, const std::vector<std::string>& args, CliIo& io) {
    try {
        const CliArgs parsed(args, command.options, command.minPositionals, command.maxPositionals);
        return command.run(parsed, io);
    } catch (const UsageError& error) {
        io.err << ToolName << ' ' << command.name << ": " << error.what() << '\n';
        printCommandUsage(io.err, command);
        return command.usageExit;
    } catch (const OutputFileError& error) {
        io.err << error.what() << '\n';
        return ExitOutput;
    } catch (const IncorrectFileType& error) {
        io.err << error.what() << '\n';
        return ExitFailure;
    } catch (const FileError& error) {
        io.err << error.what() << '\n';
        return ExitFailure;
    } catch (const std::exception& error) {
        // Any other failure is prefixed with the tool and command name, unlike file errors, whose
        // messages are printed as they are.
        io.err << ToolName << ' ' << command.name << ": " << error.what() << '\n';
        return ExitFailure;
    }
}

} // namespace

int runCli(const std::vector<std::string>& args, CliIo& io) {
    if (args.empty()) {
        printOverview(io.err);
        return ExitUsage;
    }
    const std::string& name = args.front();
    // Version is recognised only as the first argument, before help and command lookup.
    if (name == "--version" || name == "-v") {
        io.out << ToolName << ' ' << R526_VERSION << '\n';
        return ExitOk;
    }
    if (isHelp(name) || name == "help") {
        // "help backups" prints that command's help; an unknown name after help falls back to the
        // overview, still with success.
        if (args.size() > 1) {
            if (const CliCommand* command = findCliCommand(args[1])) {
                printCommandHelp(io.out, *command);
                return ExitOk;
            }
        }
        printOverview(io.out);
        return ExitOk;
    }
    const CliCommand* command = findCliCommand(name);
    if (command == nullptr) {
        io.err << ToolName << ": unknown command '" << name << "'\n";
        printOverview(io.err);
        return ExitUsage;
    }
    // The command name is dropped, so the command sees only its own arguments.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // "--help" anywhere among the command's arguments asks for its help and does nothing else.
    if (std::any_of(rest.begin(), rest.end(), isHelp)) {
        printCommandHelp(io.out, *command);
        return ExitOk;
    }
    return runCommand(*command, rest, io);
}

} // namespace r526::cli
