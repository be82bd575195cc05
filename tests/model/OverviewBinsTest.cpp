// Binning a database overview to pixel columns: columns share out the datasets, a single-dataset spike survives
// the binning of the figures and of the heat map, and the scale a view takes ignores it.

#include "model/OverviewBins.h"
#include "database/DatabaseReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace velmarine::test {
namespace {

// A named range of datasets and the number of pixel columns it is spread over.
struct Spread {
    const char* name;
    PositionRange range;
    int columns;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Spread& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnSpread : public ::testing::TestWithParam<Spread> {};

TEST_P(ColumnSpread, ColumnsCoverTheRangeInOrderAndFindTheirDatasetsAgain)
{
    const auto [name, range, columns] = GetParam();
    // next is the first dataset that no column has covered yet.
    int next = range.first;
    for (int c = 0; c < columns; ++c) {
        const PositionRange datasets = columnRange(range, columns, c);
        ASSERT_GE(datasets.size(), 1) << "column " << c;
        if (range.size() >= columns) {
            // Every dataset in exactly one column, and the column found again from any of them.
            ASSERT_EQ(datasets.first, next) << "column " << c;
            next = datasets.last + 1;
            EXPECT_EQ(columnOf(range, columns, datasets.first), c);
            EXPECT_EQ(columnOf(range, columns, datasets.last), c);
        } else {
            // Fewer datasets than columns: neighbours share one, none is skipped.
            ASSERT_EQ(datasets.size(), 1);
            // A column may repeat the previous column's dataset or move on by exactly one.
            ASSERT_GE(datasets.first, next - 1);
            ASSERT_LE(datasets.first, next);
            next = datasets.first + 1;
        }
    }
    // Ending one past the last dataset shows the columns reached the end of the range.
    EXPECT_EQ(next, range.last + 1);
}

// A million over 1322 gives columns of about 756 datasets, and 1000 datasets (17 to 1016) over 7
// cannot split evenly; 10 datasets over 33 columns and one over 5 take the sharing branch.
INSTANTIATE_TEST_SUITE_P(Ranges, ColumnSpread,
                         ::testing::Values(Spread{"million_over_1322", {1, 1000000}, 1322},
                                           Spread{"exact", {1, 800}, 800}, Spread{"uneven", {17, 1016}, 7},
                                           Spread{"one_column", {5, 9}, 1}, Spread{"fewer_datasets", {100, 109}, 33},
                                           Spread{"single_dataset", {42, 42}, 5}),
                         [](const ::testing::TestParamInfo<Spread>& info) { return std::string(info.param.name); });

TEST(ZoomedRange, ADragInEitherDirectionZoomsToTheColumnsItCovers)
{
    // 1000 datasets over 100 columns is 10 per column, so columns 10 to 19 hold datasets 101 to
    // 200, with the drag's ends in either order.
    const PositionRange all{1, 1000};
    EXPECT_EQ(zoomedRange(all, 100, 10, 19), (PositionRange{101, 200}));
    EXPECT_EQ(zoomedRange(all, 100, 19, 10), (PositionRange{101, 200}));
    EXPECT_EQ(zoomedRange(all, 100, -5, 500), all);  // clamped to the columns
}

// The Ge mean cycles through 0.30 to 0.36 with i % 7, so every flat Ge mean stays below 0.4.
std::vector<DatasetFigures> flatFigures(int count)
{
    std::vector<DatasetFigures> figures(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float wobble = 0.01f * static_cast<float>(i % 7);
        figures[static_cast<std::size_t>(i)] = {0.3f + wobble, 0.4f + wobble, 0.1f, 0.6f + wobble, 0};
    }
    return figures;
}

TEST(BinFigure, ASpikeInOneDatasetOfAMillionKeepsItsColumnsMaximumAndIsTheColumnsOutlier)
{
    constexpr int kCount = 1000000;
    constexpr int kSpike = 654321;
    std::vector<DatasetFigures> figures = flatFigures(kCount);
    // Datasets are numbered from 1, so dataset 654321 sits at index 654320.
    figures[kSpike - 1].geMean = 9.5f;
    const PositionRange all{1, kCount};
    // A million datasets over 1322 columns is about 756 per column, so the spike raises its
    // column's mean by only about 9.5 / 756, roughly 0.013.
    const auto bins = binFigure(figures, all, 1322, Figure::GeMean);
    // The spike's column is found with columnOf, the same mapping the bins use.
    const int spikeColumn = columnOf(all, 1322, kSpike);
    for (int c = 0; c < 1322; ++c) {
        const FigureColumn& bin = bins[static_cast<std::size_t>(c)];
        ASSERT_TRUE(bin.filled);
        if (c == spikeColumn) {
            EXPECT_EQ(bin.maximum, 9.5f);
            // outlier reports the spike's dataset number.
            EXPECT_EQ(bin.outlier, kSpike);
            EXPECT_LT(bin.mean, 0.4f);  // the mean alone would have hidden it
        } else {
            ASSERT_LT(bin.maximum, 0.4f) << "column " << c;
        }
    }
}

TEST(BinFigure, ColumnsNotYetScannedStayOpenAndFillLater)
{
    const std::vector<DatasetFigures> figures = flatFigures(100);
    // 10 columns over 100 datasets, 10 each.
    std::vector<FigureColumn> bins(10);
    // Only the first 35 datasets are passed, as if the scan had reached dataset 35.
    fillFigureColumns(std::span(figures).first(35), {1, 100}, Figure::Maximum, bins);
    EXPECT_TRUE(bins[2].filled);
    EXPECT_FALSE(bins[3].filled);  // datasets 31-40, of which 36-40 are not scanned
    // A second pass with all 100 datasets fills the rest, and column 3 must match a one-shot
    // binning, so filling in two passes changes nothing.
    fillFigureColumns(figures, {1, 100}, Figure::Maximum, bins);
    EXPECT_TRUE(bins[9].filled);
    EXPECT_EQ(bins[3].maximum, binFigure(figures, {1, 100}, 10, Figure::Maximum)[3].maximum);
}

TEST(BinFigure, DatasetsWithoutAFigureAreLeftOut)
{
    std::vector<DatasetFigures> figures = flatFigures(4);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    figures[1].geMean = nan;
    figures[2].geMean = nan;
    figures[3].geMean = nan;
    // Two columns of two datasets: column 0 has only dataset 1's figure, column 1 none; a column
    // whose datasets all lack a figure is filled but has a NaN mean, unlike a column not yet
    // scanned.
    const auto bins = binFigure(figures, {1, 4}, 2, Figure::GeMean);
    EXPECT_EQ(bins[0].mean, figures[0].geMean);
    EXPECT_EQ(bins[0].outlier, 1);
    EXPECT_TRUE(bins[1].filled);
    EXPECT_TRUE(std::isnan(bins[1].mean));
}

// Adds `count` datasets whose channel values are `base`, with `spike` at one dataset's channel.
void addFlatDatasets(DatabaseOverview& overview, int count, int spikeAt, int spikeChannel, float spike)
{
    // Buffers for one block of up to 100 datasets, reused for every block; figures and identifiers
    // stay zero-filled.
    std::vector<DatasetFigures> figures(100);
    std::vector<std::int64_t> identifiers(100);
    std::vector<float> channels(100 * kChannels);
    for (int first = 1; first <= count; first += 100) {
        // The last block takes whatever is left, for example 50 rows when count is 150.
        const int rows = std::min(100, count - first + 1);
        for (int r = 0; r < rows; ++r) {
            // Every channel of every row is rewritten each block, so a spike planted in one block
            // does not carry into the next.
            for (int c = 0; c < kChannels; ++c) {
                channels[static_cast<std::size_t>(r * kChannels + c)] = 0.2f + 0.001f * static_cast<float>(c);
            }
            // Positions start at 1, so a spikeAt of 0 plants no spike.
            if (first + r == spikeAt) {
                channels[static_cast<std::size_t>(r * kChannels + spikeChannel)] = spike;
            }
        }
        const auto n = static_cast<std::size_t>(rows);
        // Each block starts at first, its dataset number, since the overview takes blocks only in
        // order.
        overview.add({first, std::span(figures).first(n), std::span(identifiers).first(n),
                      std::span(channels).first(n * kChannels)});
    }
}

TEST(BinHeatMap, ASpikeInOneDatasetShowsInItsColumnsMaximumButNotInItsMean)
{
    constexpr int kCount = 200000;
    constexpr int kSpike = 123457;
    DatabaseOverview overview(kCount);
    addFlatDatasets(overview, kCount, kSpike, 40, 7.0f);
    // Every heat bin is finished once every dataset has been added.
    ASSERT_EQ(overview.heatBinsDone(), kHeatBins);
    const PositionRange all{1, kCount};
    constexpr int kColumns = 900;
    const auto maxima = binHeatMap(overview, all, kColumns, HeatStatistic::Maximum);
    const auto means = binHeatMap(overview, all, kColumns, HeatStatistic::Mean);
    const int spikeColumn = columnOf(all, kColumns, kSpike);
    for (int c = 0; c < kColumns; ++c) {
        const float high = maxima[static_cast<std::size_t>(c * kChannels + 40)];
        // Channel 40's flat value is 0.2 + 0.001 × 40 = 0.24; only the spike's column may reach 7.
        ASSERT_EQ(high, c == spikeColumn ? 7.0f : 0.2f + 0.001f * 40) << "column " << c;
    }
    EXPECT_LT(means[static_cast<std::size_t>(spikeColumn * kChannels + 40)], 1.0f);
}

TEST(BinHeatMap, ColumnsWhoseBinsAreNotFinishedAreNaN)
{
    // 1000 datasets over 10 heat bins, 100 each, though only the first 100 are added.
    DatabaseOverview overview(1000, 10);
    addFlatDatasets(overview, 100, 0, 0, 0);  // the first bin exactly
    EXPECT_EQ(overview.heatBinsDone(), 1);
    // 20 columns of 50 datasets: columns 0 and 1 lie in bin 0, column 2 (datasets 101 to 150) in
    // bin 1.
    const auto values = binHeatMap(overview, {1, 1000}, 20, HeatStatistic::Minimum);
    // Channel 0 holds 0.2 in every row, so bin 0's minimum is 0.2.
    EXPECT_EQ(values[0], 0.2f);
    EXPECT_EQ(values[kChannels], 0.2f);              // column 1: datasets 51-100, bin 0
    EXPECT_TRUE(std::isnan(values[2 * kChannels]));  // column 2: bin 1, not done
}

TEST(DatabaseOverview, BlocksOutOfOrderOrBeyondTheDatabaseAreRefused)
{
    DatabaseOverview overview(150);
    addFlatDatasets(overview, 100, 0, 0, 0);
    std::vector<DatasetFigures> figures(60);
    std::vector<std::int64_t> identifiers(60);
    std::vector<float> channels(60 * kChannels);
    // After 100 datasets the next block must start at 101: one starting at 150 skips ahead, and
    // one starting at 101 with 60 rows would reach 160, past the 150 the overview holds.
    EXPECT_THROW(overview.add({150, figures, identifiers, channels}), std::logic_error);
    EXPECT_THROW(overview.add({101, figures, identifiers, channels}), std::logic_error);
    // Both refusals leave the count at 100, so a refused block adds nothing.
    EXPECT_EQ(overview.datasetsDone(), 100);
}

TEST(DatabaseOverview, HeatBinsShareOutTheDatasets)
{
    // With 5 datasets and 2048 bins asked for, each bin must still hold at least one dataset, so
    // the loop runs to heatBins() rather than the number requested.
    for (const auto& [count, bins] : {std::pair{1000000, 2048}, std::pair{7, 3}, std::pair{5, 2048}}) {
        const DatabaseOverview overview(count, bins);
        int next = 1;
        for (int b = 0; b < overview.heatBins(); ++b) {
            const PositionRange range = overview.heatBinRange(b);
            ASSERT_EQ(range.first, next) << count << " datasets, bin " << b;
            ASSERT_GE(range.size(), 1);
            EXPECT_EQ(overview.heatBinOf(range.first), b);
            EXPECT_EQ(overview.heatBinOf(range.last), b);
            next = range.last + 1;
        }
        EXPECT_EQ(next, count + 1);
    }
}

// The values to summarise and the range typicalRange must return for them.
struct RangeCase {
    const char* name;
    std::vector<float> values;
    ValueRange expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypicalRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TypicalRange, IsTheBulkOfTheValuesWithAMargin)
{
    EXPECT_EQ(typicalRange(GetParam().values), GetParam().expected);
}

// The ramp 0 to 200 with the value 100 replaced by 1e9.
std::vector<float> rampWithSpike()
{
    std::vector<float> values;
    for (int i = 0; i <= 200; ++i) {
        values.push_back(static_cast<float>(i));
    }
    values[100] = 1e9f;  // one spike among 201 values lies beyond the 99th percentile
    return values;
}

INSTANTIATE_TEST_SUITE_P(Cases, TypicalRange,
                         ::testing::Values(RangeCase{"empty", {}, {0, 1}},
                                           RangeCase{"only_nan", {std::numeric_limits<float>::quiet_NaN()}, {0, 1}},
                                           RangeCase{"single_zero", {0.0f}, {-0.5f, 0.5f}},
                                           RangeCase{"single_value", {2.0f, 2.0f}, {1.9f, 2.1f}},
                                           RangeCase{"spike_ignored",
                                                     rampWithSpike(),
                                                     {static_cast<float>(2 - 0.05 * 197),
                                                      static_cast<float>(199 + 0.05 * 197)}}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::test
