#pragma once

// Shared plumbing of velmarine-cli: argument access, exit codes and the stderr prompt.

#include "core/Prompt.h"

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {
class DatabaseReader;
}

namespace velmarine::cli {

enum ExitCode : int { kSuccess = 0, kFailed = 1, kUsage = 2 };

// Thrown by argument parsing; main() prints the message and the command's usage and exits with kUsage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every box goes to stderr, text verbatim and a blank line after it. Questions are answered Yes only under
// --yes; Retry/Cancel boxes are cancelled so that nothing can loop.
class StderrPrompt final : public Prompt {
public:
    StderrPrompt(std::ostream& err, bool yes) : err_(err), yes_(yes) {}
    Answer ask(const Message& message) override;

private:
    std::ostream& err_;
    bool yes_;
};

// The arguments of one command, after the command's name and with --yes removed.
class Args {
public:
    explicit Args(std::vector<std::string> words) : words_(std::move(words)) {}

    // Removes a flag wherever it stands; true if it was there.
    bool flag(std::string_view name);
    // Removes "--name VALUE" wherever it stands and returns VALUE.
    std::optional<std::string> option(std::string_view name);
    // Removes "--name V1 ... Vn" and returns the n values.
    std::optional<std::vector<std::string>> option(std::string_view name, int count);

    // The positional words left once every flag and option has been taken.
    const std::vector<std::string>& positional() const { return words_; }
    // Fails with a usage error when the positional count is outside [min, max] or an unknown "--" word is left.
    void expect(std::size_t min, std::size_t max) const;

private:
    std::vector<std::string> words_;
};

int toInt(const std::string& text, std::string_view what);

// The arguments "DB N... -o FILE" of a command that writes datasets into one file; a usage error names the
// output as `file` ("FILE", "FILE.csv") when -o is missing.
struct DatasetsToFile {
    std::string database;
    std::vector<int> positions;
    std::string output;
};
DatasetsToFile datasetsToFile(Args& args, std::string_view file);
double toDouble(const std::string& text, std::string_view what);

// Nine significant digits: every single-precision value reads back exactly.
std::string formatSingle(float value);

struct Io {
    std::ostream& out;
    std::ostream& err;
    Prompt& prompt;
};

struct Command {
    std::string_view name;
    std::string_view usage;  // arguments after the name, e.g. "DB [--json]"
    int (*run)(Args& args, Io& io);
};

// The open of a database failed: the reader showed a box already when it could read the file at all; otherwise
// this says why. Returns kFailed.
int openFailed(Io& io, std::string_view command, const std::string& path, const DatabaseReader& reader);

// The table of commands, in the order the usage text lists them.
const std::vector<Command>& commands();

}  // namespace velmarine::cli
