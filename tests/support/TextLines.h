#pragma once

// Places in a text file's bytes, for tests that cut a file at a chosen point of a line.

#include <cstddef>
#include <string>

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

}  // namespace velmarine::test
