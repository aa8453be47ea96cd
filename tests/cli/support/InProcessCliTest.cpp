/*
 * SetUp makes the test's temporary folder the working folder and TearDown restores the previous
 * one; run calls runCli with string streams and returns the exit code with both outputs.
 */
#include "InProcessCliTest.h"
#include "cli/Cli.h"

#include <sstream>

namespace fs = std::filesystem;

void InProcessCliTest::SetUp() {
    previous_ = fs::current_path();
    fs::current_path(folder_);
}

void InProcessCliTest::TearDown() {
    fs::current_path(previous_);
}

InProcessCliTest::Result InProcessCliTest::run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    r526::cli::CliIo io{out, err};
    const int code = r526::cli::runCli(args, io);
    return {code, out.str(), err.str()};
}
