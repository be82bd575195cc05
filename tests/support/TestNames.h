#pragma once

// Names of parameterised test cases from their descriptions: every character that is not a letter or a digit
// becomes an underscore, so "backwards, cut at maxY" reads as backwards__cut_at_maxY.

#include <cctype>
#include <string>
#include <string_view>

namespace velmarine::test {

inline std::string readableName(std::string_view description)
{
    std::string name;
    for (const char c : description) {
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

}  // namespace velmarine::test
