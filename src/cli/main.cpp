#include "cli/Cli.h"

#include <QtGlobal>

#include <iostream>
#include <string>
#include <vector>

namespace {

// The tool's error stream carries its own messages only: Qt's diagnostics about the environment
// (e.g. a missing runtime folder when run as the superuser or in a container) are not for its users.
void dropQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(dropQtMessages);
    const std::vector<std::string> args(argv + 1, argv + argc);
    r526::cli::CliIo io{std::cout, std::cerr};
    return r526::cli::runCli(args, io);
}
