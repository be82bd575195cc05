// velmarine-cli: the viewer's core without windows, for batch work and end-to-end tests.

#include "cli/Cli.h"
#include "core/Version.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

using namespace velmarine::cli;

namespace {

void printUsage(std::ostream& err)
{
    err << "usage: velmarine-cli [--yes] COMMAND ARGS...\n\ncommands:\n";
    for (const Command& command : commands()) {
        err << "  " << command.name << ' ' << command.usage << '\n';
    }
    err << "\n--yes answers Yes to every question the program asks.\n";
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    // --yes is read by a parser of its own before the command is looked up; the words it leaves
    // start with the command name.
    Args global(words);
    const bool yes = global.flag("--yes");
    words = global.positional();
    if (!words.empty() && words[0] == "--version") {
        std::cout << "velmarine-cli (Velmarine) " << velmarine::kVersion << '\n';
        return kSuccess;
    }
    if (words.empty() || words[0] == "--help" || words[0] == "-h") {
        printUsage(std::cerr);
        // A bare invocation is a usage error, while asking for --help or -h succeeds.
        return words.empty() ? kUsage : kSuccess;
    }

    const std::string name = words[0];
    words.erase(words.begin());
    // The first command whose name matches runs; a name that matches none falls through to the
    // unknown-command message.
    for (const Command& command : commands()) {
        if (command.name != name) {
            continue;
        }
        // Built only once a command is found; --yes makes it answer Yes to the program's
        // questions.
        StderrPrompt prompt(std::cerr, yes);
        Io io{std::cout, std::cerr, prompt};
        Args args(std::move(words));
        try {
            return command.run(args, io);
        } catch (const UsageError& error) {
            std::cerr << "velmarine-cli " << name << ": " << error.what() << "\nusage: velmarine-cli " << name << ' '
                      << command.usage << '\n';
            return kUsage;
        } catch (const std::exception& error) {
            std::cerr << "velmarine-cli " << name << ": " << error.what() << '\n';
            return kFailed;
        }
    }
    std::cerr << "velmarine-cli: unknown command " << name << "\n\n";
    printUsage(std::cerr);
    return kUsage;
}
