#pragma once

// Reading the value of one header card: the value text out of columns 10 to 80, and its conversion to the
// integer or real the keyword table asks for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmarine {

// The value text of a card, or the reason it could not be read.
struct ParsedValue {
    std::string text;
    std::string_view failure;  // empty on success

    bool ok() const { return failure.empty(); }
};

inline constexpr std::string_view kTickNotFirst = "Tick (') is not first non-space character";
inline constexpr std::string_view kNoSecondTick = "No second tick (')";

// Strips leading and trailing spaces (spaces only, as the header pads with them).
std::string_view trimSpaces(std::string_view text);

// Extracts the value text from the part of a record after its prefix (columns 10 to 80):
//   "                  -32 / bits"  -> "-32"
//   " '  I/F  '  / unit"           -> "I/F"  (a slash inside the quotes belongs to the string)
//   " T / comment"                  -> "T"
ParsedValue ParseValue(std::string_view field);

// Integer card values: an optional sign and digits, or a fractional or exponent form (1.5, 2E3, 1.5D+02, 2e3)
// rounded to the nearest integer (halves to even). nullopt for anything else or a value outside int32.
std::optional<std::int32_t> toInt32(std::string_view text);

// Real card values in the FITS forms: optional sign, digits with an optional point, an optional exponent
// after E or D in either letter case. nullopt for anything else or a value beyond single precision's range.
std::optional<float> toSingle(std::string_view text);

}  // namespace velmarine
