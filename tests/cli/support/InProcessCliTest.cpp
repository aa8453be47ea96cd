#include "InProcessCliTest.h"
#include "cli/Cli.h"

#include <algorithm>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

void InProcessCliTest::SetUp() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised tests have slashes in their names; the folder stays one level deep.
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    folder_ = fs::temp_directory_path() / ("r526-cli-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    previous_ = fs::current_path();
    fs::current_path(folder_);
}

void InProcessCliTest::TearDown() {
    fs::current_path(previous_);
    fs::remove_all(folder_);
}

InProcessCliTest::Result InProcessCliTest::run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    r526::cli::CliIo io{out, err};
    const int code = r526::cli::runCli(args, io);
    return {code, out.str(), err.str()};
}
