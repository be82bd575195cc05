/*
 * Rounds on decimal digits, not on the binary value. printf's exponent form supplies `significant`
 * digits and their power of ten. The digits up to the wanted decimal are kept and rounded half up
 * by hand. The result is then split into whole and fractional parts before the sign and point are
 * added.
 */
#include "plot/LabelFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace velmarine {

std::string formatFixed(double value, int decimals, bool leadingZero, int significant)
{
    if (!std::isfinite(value)) {
        return value != value ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    }
    decimals = decimals < 0 ? 0 : decimals;
    // The value's significant digits d0.d1d2... times 10^exponent.
    significant = significant < 1 ? 1 : (significant > 17 ? 17 : significant);
    const int n = significant;
    char buf[48];
    // Formats the absolute value, so the digits carry no sign; the sign comes back at the end from
    // value.
    std::snprintf(buf, sizeof buf, "%.*e", n - 1, std::fabs(value));
    std::string digits;
    digits.reserve(16);
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            digits += *p;
        }
    }
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;

    // Digits before the point: exponent + 1 (may be zero or negative); keep those plus `decimals`.
    const int kept = exponent + 1 + decimals;
    std::string rounded;  // the kept digits, as a whole number of units of 10^-decimals
    // Every significant digit lies below half of the last kept place. For example, 0.0004 with 2
    // decimals has exponent -4 and kept -1, and prints "0.00".
    if (kept < 0) {
        rounded = "0";
    } else {
        rounded = digits.substr(0, static_cast<std::size_t>(kept < n ? kept : n));
        while (static_cast<int>(rounded.size()) < kept) {
            rounded += '0';
        }
        // The carry runs through trailing nines: 9.96 at one decimal keeps "99", the next digit 6
        // turns it into "100", written "10.0". With kept 0, 0.006 at two decimals becomes "1", is
        // padded to "001" and is written "0.01".
        if (kept < n && digits[static_cast<std::size_t>(kept)] >= '5') {
            int i = static_cast<int>(rounded.size()) - 1;
            for (; i >= 0 && rounded[static_cast<std::size_t>(i)] == '9'; --i) {
                rounded[static_cast<std::size_t>(i)] = '0';
            }
            if (i >= 0) {
                ++rounded[static_cast<std::size_t>(i)];
            } else {
                rounded.insert(rounded.begin(), '1');
            }
        }
        if (rounded.empty()) {
            rounded = "0";
        }
    }
    // Split into whole and fractional parts.
    while (static_cast<int>(rounded.size()) < decimals + 1) {
        rounded.insert(rounded.begin(), '0');
    }
    std::string whole = rounded.substr(0, rounded.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = rounded.substr(whole.size());
    const std::size_t firstNonZero = whole.find_first_not_of('0');
    whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);
    const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;

    std::string text;
    if (value < 0 && !zero) {
        text += '-';
    }
    // With no decimals the whole part is always written; otherwise zero would print nothing.
    if (whole != "0" || leadingZero || decimals == 0) {
        text += whole;
    }
    if (decimals > 0) {
        text += '.';
        text += fraction;
    }
    return text;
}

}  // namespace velmarine
