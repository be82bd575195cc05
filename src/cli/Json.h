#pragma once

// Numbers in the JSON output of velmarine-cli.

#include <nlohmann/json.hpp>

#include <span>

namespace velmarine::cli {

// Keys in the order they are listed, not sorted.
using Json = nlohmann::ordered_json;

// A single-precision value as a JSON number with nine significant digits, so that it reads back exactly.
// JSON has no infinities or NaN: those are the strings "Infinity", "-Infinity" and "NaN".
Json jsonSingle(float value);
Json jsonSingles(std::span<const float> values);

}  // namespace velmarine::cli
