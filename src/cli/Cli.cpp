/*
 * Implements the argument plumbing shared by the velmarine-cli commands. An Args object is used up
 * as it is read: each flag() and option() call erases the words it matches, and whatever is left
 * counts as positional, which expect() then checks. A command must therefore take every flag and
 * option before it calls expect() or positional(). The number parsers and datasetsToFile turn
 * malformed input into UsageError, StderrPrompt answers boxes with no user present, and openFailed
 * reports a database that would not open.
 */
#include "cli/Cli.h"

#include "database/DatabaseReader.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

namespace velmarine::cli {

Answer StderrPrompt::ask(const Message& message)
{
    // The box is printed and answered at once, with no input read, so batch runs never block. The
    // flush puts the text out ahead of anything the command prints later.
    err_ << message.text << "\n\n";
    err_.flush();
    switch (message.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return yes_ ? Answer::Yes : Answer::No;
    case Buttons::RetryCancel: return Answer::Cancel;
    }
    // Reached only for a value outside the three button sets handled above.
    return Answer::Ok;
}

bool Args::flag(std::string_view name)
{
    // Only the first occurrence is removed. A repeated flag leaves its second copy among the
    // words, and expect() then rejects that copy as an unknown option.
    const auto it = std::find(words_.begin(), words_.end(), name);
    if (it == words_.end()) {
        return false;
    }
    words_.erase(it);
    return true;
}

std::optional<std::string> Args::option(std::string_view name)
{
    auto values = option(name, 1);
    if (!values) {
        return std::nullopt;
    }
    return values->front();
}

std::optional<std::vector<std::string>> Args::option(std::string_view name, int count)
{
    const auto it = std::find(words_.begin(), words_.end(), name);
    if (it == words_.end()) {
        return std::nullopt;
    }
    // At least count words must follow the name. For "-o" as the last word with count 1, end - it
    // is 1, which is not greater than 1, so this is a usage error. Values are taken as they stand,
    // even when they look like options.
    if (words_.end() - it <= count) {
        throw UsageError(std::string(name) + " needs " + std::to_string(count) + " value(s)");
    }
    std::vector<std::string> values(it + 1, it + 1 + count);
    words_.erase(it, it + 1 + count);
    return values;
}

void Args::expect(std::size_t min, std::size_t max) const
{
    // Options are checked before the count, so a stray option is reported as itself and not as a
    // wrong number of arguments.
    for (const std::string& word : words_) {
        // A lone "-" or a negative number is a value, not an option.
        if (word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') && word[1] != '.') {
            throw UsageError("unknown option " + word);
        }
    }
    if (words_.size() < min || words_.size() > max) {
        throw UsageError("wrong number of arguments");
    }
}

int toInt(const std::string& text, std::string_view what)
{
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts a leading minus but no plus sign or blanks, and it must consume the whole
    // text. So "12a", "" and any value beyond the range of int all fail.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw UsageError(std::string(what) + " must be a whole number: " + text);
    }
    return value;
}

DatasetsToFile datasetsToFile(Args& args, std::string_view file)
{
    // -o is taken before expect() so that its value is not counted. Once at least two words
    // remain, words[0] is the database and each later word is a position: "db.fit 3 7 -o out"
    // gives positions {3, 7}. The positions are not range-checked here.
    const auto output = args.option("-o");
    if (!output) {
        throw UsageError("-o " + std::string(file) + " is required");
    }
    // The maximum of size_t stands for no upper limit on the number of positions.
    args.expect(2, static_cast<std::size_t>(-1));
    const std::vector<std::string>& words = args.positional();
    DatasetsToFile parsed{words[0], {}, *output};
    for (std::size_t i = 1; i < words.size(); ++i) {
        parsed.positions.push_back(toInt(words[i], "N"));
    }
    return parsed;
}

double toDouble(const std::string& text, std::string_view what)
{
    double value = 0;
    const char* end = text.data() + text.size();
    // The whole-text rule is the same as in toInt, so a number with trailing characters or a
    // leading plus is a usage error.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) {
        throw UsageError(std::string(what) + " must be a number: " + text);
    }
    return value;
}

std::string formatSingle(float value)
{
    char buffer[32];
    // With %.9g, 0.1f prints as 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

int openFailed(Io& io, std::string_view command, const std::string& path, const DatabaseReader& reader)
{
    // An empty openError means the reader already showed its own box through the prompt, so
    // nothing more is printed. Either way the command fails.
    if (!reader.openError().empty()) {
        io.err << "velmarine-cli " << command << ": cannot open " << path << ": " << reader.openError() << '\n';
    }
    return kFailed;
}

}  // namespace velmarine::cli
