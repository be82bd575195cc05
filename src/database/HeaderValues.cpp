/*
 * Turns the value part of a header card into text and then into numbers. ParseValue picks the
 * value text out of the field, handling quoted strings and trailing comments. toInt32 and toSingle
 * both pass that text through normaliseNumber, which checks the number syntax and rewrites it for
 * std::from_chars, then convert it and check its range. Every failure comes back as an empty
 * optional or a failure reason.
 */
#include "database/HeaderValues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velmarine {

// Returns an empty view for an empty or all-space text; tabs and other whitespace stay part of the
// value.
std::string_view trimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

namespace {

std::string_view trimTrailingSpaces(std::string_view text)
{
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view beforeFirstSpace(std::string_view text)
{
    return text.substr(0, text.find(' '));
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the FITS number syntax and returns it in the form from_chars reads: no leading '+', 'E' for 'D'.
std::optional<std::string> normaliseNumber(std::string_view text, bool& isPlainInteger)
{
    std::string out;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            out += '-';
        }
        ++i;
    }
    // Digits before and after the point count together, so ".5" and "5." pass while "." or a lone
    // sign returns nullopt.
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        out += text[i++];
        ++digits;
    }
    // Plain only when the whole text is sign and digits: "-32" is plain, "3.0" and "2E3" are not,
    // so toInt32 sends only exact integers to the integer parse.
    isPlainInteger = i == text.size() && digits > 0;
    if (i < text.size() && text[i] == '.') {
        out += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            out += text[i++];
            ++digits;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }
    // FITS writers put the exponent letter in upper case, but readers (and the classic number conversion) take
    // either case: "2.8125e1" and "1.5d2" are numbers.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'D' || text[i] == 'e' || text[i] == 'd')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            out += text[i++];
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            out += text[i++];
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

ParsedValue ParseValue(std::string_view field)
{
    const std::string_view text = trimSpaces(field);
    const auto tick = text.find('\'');
    const auto slash = text.find('/');
    // Neither quote nor comment: only the first word is kept, so "T  extra" gives "T". An empty
    // field gives an empty text and still succeeds.
    if (tick == std::string_view::npos && slash == std::string_view::npos) {
        return {std::string(beforeFirstSpace(text)), {}};
    }
    // A comment but no quote: everything before the slash with its inner spaces kept, so "1 2 / c"
    // gives "1 2".
    if (tick == std::string_view::npos) {
        return {std::string(trimTrailingSpaces(text.substr(0, slash))), {}};
    }
    // The quote starts a string only if it comes before any slash; then it must be the first
    // non-space character, and the string runs to the next quote with its own padding trimmed.
    if (slash == std::string_view::npos || tick < slash) {
        if (tick != 0) {
            return {{}, kTickNotFirst};
        }
        const std::string_view rest = text.substr(1);
        const auto closing = rest.find('\'');
        if (closing == std::string_view::npos) {
            return {{}, kNoSecondTick};
        }
        return {std::string(trimSpaces(rest.substr(0, closing))), {}};
    }
    // The slash comes first, so any quote belongs to the comment: " 5 / it's" gives "5".
    return {std::string(beforeFirstSpace(trimTrailingSpaces(text.substr(0, slash)))), {}};
}

std::optional<std::int32_t> toInt32(std::string_view text)
{
    bool plain = false;
    const auto number = normaliseNumber(text, plain);
    if (!number) {
        return std::nullopt;
    }
    const char* begin = number->data();
    const char* end = begin + number->size();
    // Plain integers are parsed directly as int32, so "3000000000" fails with result_out_of_range
    // instead of being rounded.
    if (plain) {
        std::int32_t value = 0;
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
        return value;
    }
    // Other forms go through double: "1.5D+02" becomes "1.5e+02" and then 150, and "2.5" rounds to
    // 2.
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        // Only a tiny magnitude rounds to an integer (0); a huge one is out of range either way.
        if (std::abs(std::strtod(number->c_str(), nullptr)) >= 1.0) {
            return std::nullopt;
        }
        value = 0;
    }
    const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(rounded);
}

std::optional<float> toSingle(std::string_view text)
{
    bool plain = false;
    const auto number = normaliseNumber(text, plain);
    if (!number) {
        return std::nullopt;
    }
    const char* begin = number->data();
    const char* end = begin + number->size();
    float value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ptr != end) {
        return std::nullopt;
    }
    // For example "1e-50" gives 0.0f and "-1e-50" gives -0.0f, while "1e39" gives nullopt.
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as a signed zero; overflow is not a single-precision value.
        const double wide = std::strtod(number->c_str(), nullptr);
        if (std::abs(wide) >= 1.0) {
            return std::nullopt;
        }
        return std::signbit(wide) ? -0.0f : 0.0f;
    }
    if (ec != std::errc()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace velmarine
