#include "cli/Cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    r526::cli::CliIo io{std::cout, std::cerr};
    return r526::cli::runCli(args, io);
}
