#include "CliTest.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <sys/wait.h>

namespace velmarine::test {

std::string readAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

CliRun CliTest::cli(const std::string& arguments)
{
    const auto out = dir_.file("stdout" + std::to_string(runs_));
    const auto err = dir_.file("stderr" + std::to_string(runs_));
    ++runs_;
    const std::string command = std::string(VELMARINE_CLI_PATH) + " " + arguments + " >" + out.string() + " 2>" +
                                err.string() + " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err)};
}

}  // namespace velmarine::test
