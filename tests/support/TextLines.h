#pragma once

// Lines of a text, and places in a text file's bytes for tests that cut a file at a chosen point of a line.

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

namespace velmarine::test {

// Where the n-th line (1-based) of a text starts.
inline std::size_t lineStart(const std::string& text, int n)
{
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) {
        at = text.find('\n', at) + 1;
    }
    return at;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

}  // namespace velmarine::test
