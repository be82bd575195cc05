#include "cli/Json.h"

#include "cli/Cli.h"

#include <cmath>
#include <cstdlib>

namespace velmarine::cli {

Json jsonSingle(float value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The double nearest to the nine-digit text prints as that text (or shorter, never longer).
    return std::strtod(formatSingle(value).c_str(), nullptr);
}

Json jsonSingles(std::span<const float> values)
{
    Json array = Json::array();
    for (const float value : values) {
        array.push_back(jsonSingle(value));
    }
    return array;
}

}  // namespace velmarine::cli
