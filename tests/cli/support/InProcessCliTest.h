#pragma once

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Runs r526-cli in this process, its output captured, inside a fresh temporary folder of the test's
// own that is the working folder while the test runs and is removed after it.
class InProcessCliTest : public testing::Test {
  protected:
    struct Result {
        int code;
        std::string out;
        std::string err;
    };

    void SetUp() override;
    void TearDown() override;

    static Result run(const std::vector<std::string>& args);

    const TemporaryFolder temporary_{"r526-cli"};
    const std::filesystem::path folder_ = temporary_.path();

  private:
    std::filesystem::path previous_;
};
