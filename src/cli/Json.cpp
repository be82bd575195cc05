#include "cli/Json.h"

#include <cmath>
#include <cstdio>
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
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return std::strtod(buffer, nullptr);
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
