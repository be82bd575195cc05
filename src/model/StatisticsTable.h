#pragma once

// The statistics table printed under a spectral plot: per value series the average, standard deviation,
// minimum, maximum and percentage change of the samples inside the plot's wavelength range (the left and right
// edges of its data window), and a note of how many samples that was. Computed here; plot/PrintStatistics prints it.

#include "core/Rgb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {

class Run;

struct StatisticsLine {
    std::string text;
    Rgb colour;
    friend bool operator==(const StatisticsLine&, const StatisticsLine&) = default;
};

struct StatisticsTable {
    // The header line (colour 0), one row per series (series c in colour c), the note (colour 0).
    std::vector<StatisticsLine> lines;
    std::int32_t samples = 0;  // samples inside the range
};

// The samples from the first one at or above minX up to (not including) the first one at or beyond maxX,
// never past the last sample: a range that starts beyond the last wavelength holds no sample, and the
// table then shows zeros, "Max=0" and 0 samples. Columns are 12 characters (text padded with spaces, or cut):
// the series number, then average, std dev. (population form), min and max with three decimals
// (formatRounded), then the change text. Sums and results are single precision.
StatisticsTable statisticsTable(const Run& run, float minX, float maxX);

// The figures of one value series over a wavelength range, as the table shows them.
struct SeriesFigures {
    float average = 0, stdDev = 0, min = 0, max = 0;
};
struct RangeFigures {
    std::vector<SeriesFigures> series;  // one per value series of the run
    std::int32_t samples = 0;           // samples inside the range
};

// The figures of every series over the samples from minX to maxX, chosen and computed as statisticsTable does.
RangeFigures rangeFigures(const Run& run, float minX, float maxX);

// The columns of one series after its label: average, std dev., min and max, then the change text.
std::string figureColumns(const SeriesFigures& figures);

// One column: the text followed by spaces, cut to 12 characters.
std::string statisticsColumn(std::string_view text);

// The change text: "Max=0" for a maximum of 0, else (max - min) x 100 / max as a whole number, padded on the
// left with spaces to 3 characters.
std::string changeText(float min, float max);

}  // namespace velmarine
