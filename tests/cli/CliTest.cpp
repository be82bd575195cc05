/*
 * Runs the built program through the shell, sends each run's output to its own numbered temporary
 * files, then reads both files back.
 */
#include "CliTest.h"

#include <cstdlib>

#include <sys/wait.h>

namespace velmarine::test {

CliRun CliTest::cli(const std::string& arguments)
{
    const auto out = dir_.file("stdout" + std::to_string(runs_));
    const auto err = dir_.file("stderr" + std::to_string(runs_));
    ++runs_;
    const std::string command =
        std::string(VELMARINE_CLI_PATH) + " " + arguments + " >" + out.string() + " 2>" + err.string() + " </dev/null";
    const int raw = std::system(command.c_str());
    // An abnormal end, such as being killed by a signal, gives -1 instead of an exit code.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
}

}  // namespace velmarine::test
