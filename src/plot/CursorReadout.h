#pragma once

// What the plot window's read-out says while the mouse is over a plot: the wavelength and I/F under the mouse,
// and the sample nearest to it among those the data window shows.

#include "plot/RunView.h"

#include <optional>
#include <span>
#include <string>

namespace velmarine {

class Run;

struct NearestSample {
    int channel = 0;  // the sample's index from 0, as the CSV export numbers it
    float wavelength = 0;
    float value = 0;  // of the first value series, the one the window draws

    friend bool operator==(const NearestSample&, const NearestSample&) = default;
};

// The sample whose wavelength lies nearest to `x` (nm) among those with a wavelength inside the window's left
// and right edges (its value may lie above or below the window); on a tie the lower channel. `values` holds
// `seriesCount` values per sample. nullopt when the window shows no sample.
std::optional<NearestSample> nearestShownSample(std::span<const float> wavelengths, std::span<const float> values,
                                                int seriesCount, const DataWindow& window, double x);
std::optional<NearestSample> nearestShownSample(const Run& run, double x);

// The read-out's text, compact enough for the button row: "1234.5 nm  0.1234 I/F │ ch 17: 1234.0 nm 0.125";
// without a sample only the part before "│". Wavelengths to 0.1 nm, values to four significant digits, "."
// as the decimal point whatever the locale.
std::string cursorReadoutText(double x, double y, const std::optional<NearestSample>& sample);

}  // namespace velmarine
