#pragma once

// Number texts of the axis labels, as the formats "0", "0.0", "0.00", ... and "#.0" write them: a fixed number of
// decimals, halves rounded away from zero on the value's significant decimal digits (7 for a single-precision
// value, 15 for a double), no digit grouping, a leading minus for negative values.

#include <string>

namespace velmarine {

// `decimals` digits after the point (none and no point when 0); `leadingZero` false drops a lone 0 before the
// point (the "#" formats: 0.5 is ".5"). A value that rounds to zero is written without a sign.
std::string formatFixed(double value, int decimals, bool leadingZero = true, int significant = 15);

// A single-precision value, read as its 7 significant digits (0.35f is 0.35, not 0.3499999940...).
inline std::string formatFixed(float value, int decimals, bool leadingZero = true)
{
    return formatFixed(static_cast<double>(value), decimals, leadingZero, 7);
}

}  // namespace velmarine
