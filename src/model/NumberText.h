#pragma once

// Number and column texts of the save file and the statistics table. Always the C locale's "." on output,
// whatever the user's locale, so that files and printed tables read the same everywhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {

// The save file's number text of a single-precision value: at most seven significant digits ("%.7G" form: no
// leading blank, exponent form such as 1E-05 or 1.234568E+07 for small and large magnitudes), or, for the
// values that seven digits cannot give back exactly, the shortest such form with eight or nine digits, so
// that reading the text back gives the same value bit for bit. NaN and infinities are "NaN", "Inf", "-Inf".
std::string formatSingle(float value);

// Reads a number text back: "." or "," as the decimal separator, an optional exponent, surrounding blanks
// ignored; also "NaN" and "Inf" in any letter case. nullopt for anything else, or a value beyond the range
// of a single.
std::optional<float> parseSingle(std::string_view text);

// Reads a whole number in plain decimal digits (an optional sign); nullopt otherwise.
std::optional<long long> parseWhole(std::string_view text);

// A fixed-width print field: the last `width` characters of 20 blanks followed by `text`, so a short text is
// right-aligned and a long one loses its leftmost characters.
std::string fixedField(std::string_view text, std::size_t width);

// The value rounded to `decimals` places (0 for "####0", 3 for "####0.000"): at least one digit before the
// point, no grouping, a leading minus only when the rounded value is not zero. Halves are rounded away from
// zero, judged on the exact binary value of the single (so 2.5 gives 3, and 0.0005f, slightly above the half,
// gives 0.001).
std::string formatRounded(float value, int decimals);

// The words of a line: the runs of characters between blanks (spaces and tabs).
std::vector<std::string_view> splitWords(std::string_view line);

// Removes blanks (spaces and tabs) from both ends.
std::string_view trimBlanks(std::string_view text);

}  // namespace velmarine
