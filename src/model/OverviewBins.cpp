/*
 * Maps position ranges onto a view's pixel columns and reduces figures or heat-map bins per
 * column. columnRange splits a range by integer edges; columnOf inverts it and zoomedRange joins
 * two columns' ranges. fillFigureColumns walks columns left to right from the first unfilled one
 * and stops at the first whose datasets are not all done, so repeated calls during a scan only do
 * new work. binHeatMap merges the published heat bins each column touches, and typicalRange picks
 * a percentile-based scale.
 */
#include "model/OverviewBins.h"

#include "database/DatasetRow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velmarine {

float figureOf(const DatasetFigures& figures, Figure figure)
{
    switch (figure) {
    case Figure::GeMean: return figures.geMean;
    case Figure::InGaAsMean: return figures.inGaAsMean;
    case Figure::Minimum: return figures.minimum;
    case Figure::Maximum: return figures.maximum;
    case Figure::Overflows: return figures.overflows;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

PositionRange columnRange(PositionRange range, int columns, int column)
{
    const std::int64_t size = range.size();
    // Edge c is first + floor(c × size / columns) in 64 bits; 10 datasets from 1 in 4 columns give
    // edges 1, 3, 6, 8, 11, so column 1 covers 3..5.
    const auto edge = [&](std::int64_t c) { return range.first + static_cast<int>(c * size / columns); };
    const int first = edge(column);
    const int end = edge(static_cast<std::int64_t>(column) + 1);
    // With more columns than datasets two edges can coincide; the max keeps at least first..first,
    // so neighbouring columns share a dataset.
    return {first, std::max(first, end - 1)};
}

int columnOf(PositionRange range, int columns, int position)
{
    // The first column whose datasets reach the position.
    const std::int64_t offset = std::clamp(position, range.first, range.last) - range.first;
    // Ceiling of (offset + 1) × columns / size, minus 1; with 10 datasets in 4 columns, position 5
    // gives (20 + 9)/10 - 1 = 1, matching columnRange's 3..5.
    const auto column = static_cast<int>(((offset + 1) * columns + range.size() - 1) / range.size()) - 1;
    return std::clamp(column, 0, columns - 1);
}

PositionRange zoomedRange(PositionRange range, int columns, int fromColumn, int toColumn)
{
    // Ordering and clamping make a backward drag or one past either edge still give a valid range.
    const int low = std::clamp(std::min(fromColumn, toColumn), 0, columns - 1);
    const int high = std::clamp(std::max(fromColumn, toColumn), 0, columns - 1);
    return {columnRange(range, columns, low).first, columnRange(range, columns, high).last};
}

std::vector<FigureColumn> binFigure(std::span<const DatasetFigures> done, PositionRange range, int columns,
                                    Figure figure)
{
    std::vector<FigureColumn> bins(static_cast<std::size_t>(std::max(0, columns)));
    fillFigureColumns(done, range, figure, bins);
    return bins;
}

void fillFigureColumns(std::span<const DatasetFigures> done, PositionRange range, Figure figure,
                       std::vector<FigureColumn>& bins)
{
    const auto doneCount = static_cast<int>(done.size());
    const auto columns = static_cast<int>(bins.size());
    // Columns are filled left to right, so the first unfilled one is where an earlier call
    // stopped.
    const auto firstOpen = std::find_if(bins.begin(), bins.end(), [](const FigureColumn& bin) { return !bin.filled; });
    for (auto c = static_cast<int>(firstOpen - bins.begin()); c < columns; ++c) {
        const PositionRange datasets = columnRange(range, columns, c);
        // Column ends never decrease, so every later column is unfinished too and the loop stops
        // instead of skipping.
        if (datasets.last > doneCount) {
            break;
        }
        FigureColumn& bin = bins[static_cast<std::size_t>(c)];
        bin.filled = true;
        double sum = 0;
        int count = 0;
        int lowAt = 0;
        int highAt = 0;
        float low = std::numeric_limits<float>::quiet_NaN();
        float high = low;
        for (int p = datasets.first; p <= datasets.last; ++p) {
            const float value = figureOf(done[static_cast<std::size_t>(p - 1)], figure);
            // NaN figures are skipped; the first kept value seeds both extremes and their
            // positions.
            if (std::isnan(value)) {
                continue;
            }
            sum += static_cast<double>(value);
            if (count == 0 || value < low) {
                low = value;
                lowAt = p;
            }
            if (count == 0 || value > high) {
                high = value;
                highAt = p;
            }
            ++count;
        }
        bin.minimum = low;
        bin.maximum = high;
        // With every value NaN the mean stays NaN and the outlier points at the column's first
        // dataset.
        if (count == 0) {
            bin.mean = low;
            bin.outlier = datasets.first;
            continue;
        }
        bin.mean = static_cast<float>(sum / count);
        // The extreme further from the mean wins, a tie going to the low one; low 1, mean 2, high
        // 4 picks the high dataset.
        bin.outlier = high - bin.mean > bin.mean - low ? highAt : lowAt;
    }
}

std::vector<float> binHeatMap(const DatabaseOverview& overview, PositionRange range, int columns,
                              HeatStatistic statistic)
{
    std::vector<float> values(static_cast<std::size_t>(std::max(0, columns)) * kChannels,
                              std::numeric_limits<float>::quiet_NaN());
    // Read once, so every column is cut at the same published bin count.
    const int binsDone = overview.heatBinsDone();
    for (int c = 0; c < columns; ++c) {
        const PositionRange datasets = columnRange(range, columns, c);
        const int firstBin = overview.heatBinOf(datasets.first);
        // Unpublished bins are cut off; once a column's first bin is unfinished, later columns
        // start no earlier, so the loop ends.
        const int lastBin = std::min(overview.heatBinOf(datasets.last), binsDone - 1);
        if (lastBin < firstBin) {
            break;
        }
        float* column = values.data() + static_cast<std::size_t>(c) * kChannels;
        for (int channel = 0; channel < kChannels; ++channel) {
            float low = std::numeric_limits<float>::quiet_NaN();
            float high = low;
            double sum = 0;
            std::int64_t count = 0;
            for (int bin = firstBin; bin <= lastBin; ++bin) {
                const HeatCell cell = overview.heatCell(bin, channel);
                if (cell.count == 0) {
                    continue;
                }
                // Whole bins are merged, so a column's statistic can include datasets of its edge
                // bins that lie outside its own range.
                low = count == 0 ? cell.minimum : std::min(low, cell.minimum);
                high = count == 0 ? cell.maximum : std::max(high, cell.maximum);
                sum += cell.sum;
                count += cell.count;
            }
            if (count == 0) {
                continue;  // stays NaN
            }
            switch (statistic) {
            case HeatStatistic::Mean: column[channel] = static_cast<float>(sum / static_cast<double>(count)); break;
            case HeatStatistic::Maximum: column[channel] = high; break;
            case HeatStatistic::Minimum: column[channel] = low; break;
            }
        }
    }
    return values;
}

ValueRange typicalRange(std::vector<float> values)
{
    // The vector is taken by value, so removing non-finite values leaves the caller's copy
    // unchanged.
    std::erase_if(values, [](float v) { return !std::isfinite(v); });
    if (values.empty()) {
        return {};
    }
    const auto at = [&values](double fraction) {
        // The index is the fraction of the last index, rounded; with 201 values the two calls pick
        // indices 2 and 198.
        const auto index = static_cast<std::size_t>(std::llround(fraction * static_cast<double>(values.size() - 1)));
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
        return static_cast<double>(values[index]);
    };
    const double low = at(0.01);
    const double high = at(0.99);
    double margin = 0.05 * (high - low);
    // A flat bulk gets a margin of 0.5 around zero, or 5 % of its value otherwise; e.g. all values
    // 2 give 1.9..2.1.
    if (margin <= 0) {
        margin = low == 0 ? 0.5 : 0.05 * std::abs(low);
    }
    return {static_cast<float>(low - margin), static_cast<float>(high + margin)};
}

}  // namespace velmarine
