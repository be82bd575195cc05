/*
 * Builds a run's statistics table over a wavelength range. rangeFigures gathers each series'
 * average, standard deviation, minimum and maximum over the samples in range. figureColumns and
 * changeText turn these into 12-character columns, and statisticsTable puts together a header, one
 * row per series and a closing note, each line paired with a plot colour.
 */
#include "model/StatisticsTable.h"

#include "model/NumberText.h"
#include "model/Run.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmarine {

namespace {

constexpr std::size_t kColumnWidth = 12;

}  // namespace

std::string statisticsColumn(std::string_view text)
{
    // Cuts to 12 characters and pads with blanks: "Std dev." becomes "Std dev." followed by four
    // blanks.
    std::string column(text.substr(0, std::min(text.size(), kColumnWidth)));
    column.resize(kColumnWidth, ' ');
    return column;
}

std::string changeText(float min, float max)
{
    // A maximum of 0 gives this text instead of dividing by zero.
    if (max == 0) {
        return "Max=0";
    }
    // For min 2 and max 8: 6 * 100 / 8 = 75, formatted "75" and padded to " 75".
    std::string text = formatRounded((max - min) * 100 / max, 0);  // "####0"
    if (text.size() < 3) {
        text.insert(0, 3 - text.size(), ' ');
    }
    return text;
}

RangeFigures rangeFigures(const Run& run, float minX, float maxX)
{
    const auto wavelengths = run.wavelengths();
    const auto values = run.values();
    const auto series = static_cast<std::size_t>(run.seriesCount());

    std::array<float, kMaxSeries> sum{}, sumsq{}, min{}, max{};
    std::int32_t n = 0;
    std::size_t k = 0, j = 0;
    // The range starts at the first sample whose wavelength is at least minX and ends before the
    // next one at or above maxX; values hold all series of a sample together, so j moves by the
    // series count per sample.
    while (k < wavelengths.size() && wavelengths[k] < minX) {
        ++k;
        j += series;
    }
    while (k < wavelengths.size() && wavelengths[k] < maxX) {
        for (std::size_t c = 0; c < series; ++c) {
            const float v = values[j];
            sum[c] += v;
            sumsq[c] += v * v;
            // The first sample in range sets each series' minimum and maximum.
            if (n == 0) {
                min[c] = v;
                max[c] = v;
            } else if (v > max[c]) {
                max[c] = v;
            } else if (v < min[c]) {
                min[c] = v;
            }
            ++j;
        }
        ++k;
        ++n;
    }

    RangeFigures figures;
    figures.samples = n;
    // With no samples in range the sums are divided by 1, so the figures are zeros rather than
    // NaN.
    const auto d = static_cast<float>(n == 0 ? 1 : n);
    for (std::size_t c = 0; c < series; ++c) {
        const float average = sum[c] / d;
        const float variance = sumsq[c] / d - average * average;
        // A variance of zero or below, which rounding can produce, is used as it is instead of
        // being square-rooted.
        const float stdDev = variance > 0 ? std::sqrt(variance) : variance;
        figures.series.push_back({average, stdDev, min[c], max[c]});
    }
    return figures;
}

std::string figureColumns(const SeriesFigures& figures)
{
    std::string columns;
    for (const float value : {figures.average, figures.stdDev, figures.min, figures.max}) {
        columns += statisticsColumn(formatRounded(value, 3));  // "####0.000"
    }
    return columns + statisticsColumn(changeText(figures.min, figures.max));
}

StatisticsTable statisticsTable(const Run& run, float minX, float maxX)
{
    const RangeFigures figures = rangeFigures(run, minX, maxX);
    const auto& colours = run.plotColors();
    StatisticsTable table;
    table.samples = figures.samples;
    std::string header;
    for (const char* label : {"Channel", "Average", "Std dev.", "Min value", "Max value", "% Change"}) {
        header += statisticsColumn(label);
    }
    // The header and the note take colour 0, and series row c takes colour c, so row 0 shares the
    // header's colour.
    table.lines.push_back({header, colours[0]});
    for (std::size_t c = 0; c < figures.series.size(); ++c) {
        const std::string row = statisticsColumn(std::to_string(c + 1)) + figureColumns(figures.series[c]);  // "##0"
        table.lines.push_back({row, colours[c]});
    }
    table.lines.push_back({"N.B. Statistics are for " + std::to_string(figures.samples) + " out of " +
                               std::to_string(run.sampleCount()) + " samples",
                           colours[0]});
    return table;
}

}  // namespace velmarine
