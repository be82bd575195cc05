#pragma once

// Binning of a database overview to a view's pixel columns: each column holds the minimum, maximum and mean of
// the datasets it covers, so that a spike in one dataset of a million still shows; and the value range a view
// scales to, taken from the bulk of the data so that one spike does not flatten everything else.

#include "model/DatabaseOverview.h"

#include <span>
#include <vector>

namespace velmarine {

enum class Figure { GeMean, InGaAsMean, Minimum, Maximum, Overflows };

float figureOf(const DatasetFigures& figures, Figure figure);

// The datasets column `column` of `columns` covers when `range` is spread over them. Every column covers at
// least one dataset: when there are fewer datasets than columns, neighbouring columns share one.
PositionRange columnRange(PositionRange range, int columns, int column);
// The column that shows dataset `position` (clamped to the columns).
int columnOf(PositionRange range, int columns, int position);

// The datasets a drag from one column to another covers (in either direction), as the range to zoom to.
PositionRange zoomedRange(PositionRange range, int columns, int fromColumn, int toColumn);

struct FigureColumn {
    bool filled = false;  // false while the scan has not reached the column's datasets
    float minimum = 0;
    float maximum = 0;
    float mean = 0;
    // The column's dataset lying furthest from its mean (the spike a click on the column most likely means).
    int outlier = 0;
};

// One figure of the datasets done so far (`done`: the figures of datasets 1..done.size()) binned to columns.
// A column is filled once all its datasets are done.
std::vector<FigureColumn> binFigure(std::span<const DatasetFigures> done, PositionRange range, int columns,
                                    Figure figure);
// The same, filling only the columns of `bins` (one per column) not filled yet: columns once filled never change,
// so a view that keeps its bins while a scan goes on bins each dataset once.
void fillFigureColumns(std::span<const DatasetFigures> done, PositionRange range, Figure figure,
                       std::vector<FigureColumn>& bins);

enum class HeatStatistic { Mean, Maximum, Minimum };

// The heat map of `range` binned to columns: kChannels values per column (column c's at c × kChannels), from the
// finished heat-map bins the column's datasets fall in; NaN where none is finished yet.
std::vector<float> binHeatMap(const DatabaseOverview& overview, PositionRange range, int columns,
                              HeatStatistic statistic);

struct ValueRange {
    float low = 0;
    float high = 1;
    friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// The range a view scales to: from the 1st to the 99th percentile of the finite values, widened by 5 % on
// each side (a single value by ±0.5, or ±5 % of itself). Values outside are drawn at the edge of the scale.
// {0, 1} when there is no finite value.
ValueRange typicalRange(std::vector<float> values);

}  // namespace velmarine
