// Runs the built velmarine-cli the way a user's shell would and keeps what it printed.

#pragma once

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmarine::test {

struct CliRun {
    int status = -1;  // the exit code, -1 when the program did not exit normally
    std::string out, err;
};

class CliTest : public ::testing::Test {
protected:
    // Runs velmarine-cli with ARGUMENTS (shell words; the tests' own paths carry no blanks), stdin empty.
    CliRun cli(const std::string& arguments);

    TempDir dir_;

private:
    int runs_ = 0;
};

}  // namespace velmarine::test
