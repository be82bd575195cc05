/*
 * Converts single-precision values to and from the save file's texts. formatSingle tries to_chars
 * with 7, 8 and then 9 significant digits and keeps the first text that parseSingle reads back
 * with identical bits. parseSingle accepts one comma or point as the decimal separator and hands
 * the rest to from_chars. formatRounded scales by a power of ten in a double, rounds, and builds
 * the digits by integer division. Both formatters print non-finite values as NaN, Inf or -Inf.
 */
#include "model/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace velmarine {

namespace {

bool sameBits(float a, float b)
{
    // Compares bit patterns, so 0 and -0 differ, and a NaN equals itself when its bits match.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::string_view specialText(float value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    // Reached only for infinities, so the sign alone decides the text.
    return value < 0 ? "-Inf" : "Inf";
}

}  // namespace

std::string formatSingle(float value)
{
    if (!std::isfinite(value)) {
        return std::string(specialText(value));
    }
    std::array<char, 32> buffer{};
    std::string text;
    // Seven digits is the classic form; the extra digits are only spent where seven would not come back.
    for (int digits = 7; digits <= 9; ++digits) {
        // Nine significant digits always round-trip a finite single, so when seven and eight fail
        // the ninth pass's text is kept.
        const auto [end, ec] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, digits);
        // On a conversion error the text is empty, which parseSingle rejects, so the next digit
        // count is tried.
        text.assign(buffer.data(), ec == std::errc() ? end : buffer.data());
        for (char& c : text) {
            // Uppercases the exponent letter to match the %.7G form: to_chars gives 1e-05, this
            // makes it 1E-05.
            if (c == 'e') {
                c = 'E';
            }
        }
        const std::optional<float> back = parseSingle(text);
        if (back && sameBits(*back, value)) {
            break;
        }
    }
    return text;
}

std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string_view::npos) {
            return result;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
        result.push_back(line.substr(pos, end - pos));
        pos = end;
    }
}

std::optional<float> parseSingle(std::string_view text)
{
    text = trimBlanks(text);
    // The '+' is dropped because from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    // The 64-byte buffer sets the longest accepted text; anything longer is rejected.
    if (text.empty() || text.size() > 64) {
        return std::nullopt;
    }
    // Files written under a locale with a decimal comma carry "," where we write ".".
    std::array<char, 64> buffer{};
    std::memcpy(buffer.data(), text.data(), text.size());
    bool sawPoint = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (buffer[i] == ',' || buffer[i] == '.') {
            // A second separator makes the text invalid, so grouped digits such as 1,234.5 are
            // rejected.
            if (sawPoint) {
                return std::nullopt;
            }
            sawPoint = true;
            buffer[i] = '.';
        }
    }
    float value = 0;
    const char* end = buffer.data() + text.size();
    const auto [ptr, ec] = std::from_chars(buffer.data(), end, value, std::chars_format::general);
    // The whole text must be consumed; e.g. "1.5x" stops before the x and is rejected.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> parseWhole(std::string_view text)
{
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // After an optional sign only digits are accepted, and a value beyond long long fails with a
    // range error.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string fixedField(std::string_view text, std::size_t width)
{
    // The twenty leading blanks set the widest right-aligned field; a larger width is capped to
    // return the whole padded text.
    std::string padded(20, ' ');
    padded += text;
    width = std::min(width, padded.size());
    return padded.substr(padded.size() - width);
}

std::string formatRounded(float value, int decimals)
{
    if (!std::isfinite(value)) {
        return std::string(specialText(value));
    }
    decimals = std::clamp(decimals, 0, 6);
    std::int64_t unit = 1;
    for (int i = 0; i < decimals; ++i) {
        unit *= 10;
    }
    // A single times a power of ten up to 10^6 needs at most 44 bits: exact in a double.
    const double scaled = static_cast<double>(value) * static_cast<double>(unit);
    std::array<char, 64> buffer{};
    if (std::fabs(scaled) >= 0x1p52) {
        // Such a single is a whole number already; the fixed form is exact.
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<double>(value),
                                             std::chars_format::fixed, decimals);
        return std::string(buffer.data(), ec == std::errc() ? end : buffer.data());
    }
    const double rounded = std::round(scaled);  // halves away from zero
    // Below 2^52 the rounded magnitude fits a uint64 exactly; -0.0004f at 3 decimals scales to
    // -0.4 and rounds to -0, which is not below zero, so no minus is written.
    const auto magnitude = static_cast<std::uint64_t>(std::fabs(rounded));
    std::string text = rounded < 0 ? "-" : "";
    text += std::to_string(magnitude / static_cast<std::uint64_t>(unit));
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(unit));
        text += '.';
        // The fraction is zero-padded to the decimals count; e.g. magnitude 305 with unit 100
        // gives 3 and fraction 5, printed as 3.05.
        text += std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

}  // namespace velmarine
