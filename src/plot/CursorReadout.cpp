/*
 * Turns the mouse position over a plot into the read-out text. nearestShownSample makes one pass
 * over the samples, keeps those whose wavelength lies inside the window's left and right edges,
 * and returns the one closest to x. The Run overload passes it the run's wavelengths, values,
 * series count and view window. cursorReadoutText formats the position and that sample with
 * number, which uses std::to_chars, so the text does not depend on the locale.
 */
#include "plot/CursorReadout.h"

#include "model/Run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace velmarine {

namespace {

std::string number(double value, std::chars_format format, int precision)
{
    // Handled apart so that a NaN with its sign bit set reads "nan", not "-nan".
    if (std::isnan(value)) {
        return "nan";
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    std::string text(buffer.data(), result.ptr);
    // "-0.0" for a value that rounds to zero from below says nothing the plain zero does not.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') {
        // -0.04 at one decimal gives "-0.0", which becomes "0.0".
        text.erase(0, 1);
    }
    return text;
}

std::string nm(double wavelength)
{
    return number(wavelength, std::chars_format::fixed, 1) + " nm";
}

std::string iOverF(double value)
{
    return number(value, std::chars_format::general, 4);
}

}  // namespace

std::optional<NearestSample> nearestShownSample(std::span<const float> wavelengths, std::span<const float> values,
                                                int seriesCount, const DataWindow& window, double x)
{
    std::optional<NearestSample> nearest;
    double nearestDistance = 0;
    // A series count below 1 counts as 1, so the stride is never zero.
    const auto series = static_cast<std::size_t>(std::max(seriesCount, 1));
    // Stops at whichever runs out first: with 3 series and 7 values, samples 0, 1 and 2 are read,
    // from values 0, 3 and 6.
    for (std::size_t k = 0; k < wavelengths.size() && k * series < values.size(); ++k) {
        const float wavelength = wavelengths[k];
        // A NaN wavelength fails both comparisons: it is never shown.
        if (!(wavelength >= window.minX && wavelength <= window.maxX)) {
            continue;
        }
        const double distance = std::abs(static_cast<double>(wavelength) - x);
        // The strict < keeps the earlier channel on a tie.
        if (!nearest || distance < nearestDistance) {
            nearest = NearestSample{static_cast<int>(k), wavelength, values[k * series]};
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<NearestSample> nearestShownSample(const Run& run, double x)
{
    return nearestShownSample(run.wavelengths(), run.values(), run.seriesCount(), run.view.window, x);
}

std::string cursorReadoutText(double x, double y, const std::optional<NearestSample>& sample)
{
    std::string text = nm(x) + "  " + iOverF(y) + " I/F";
    if (sample) {
        text += " \u2502 ch " + std::to_string(sample->channel) + ": " + nm(sample->wavelength) + " " +
                iOverF(sample->value);
    }
    return text;
}

}  // namespace velmarine
