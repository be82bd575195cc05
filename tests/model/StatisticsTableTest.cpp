/*
 * Tests statisticsTable, which turns a Run's samples between minX and maxX into a header line, one
 * fixed-width row per series in that series' colour, and a footer giving how many samples were
 * used. fillRun builds a run with wavelengths at 1000 + 100k nm and with values interleaved across
 * series; row builds an expected line from 12-character columns. The cases cover the
 * percent-change column, samples on and between the window edges, several series, a colour for
 * each series, and the padding and cutting of columns.
 */
#include "model/StatisticsTable.h"
#include "model/Run.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velmarine {
namespace {

// Six column titles of 12 characters each make a 72-character header.
const std::string kHeader = "Channel     Average     Std dev.    Min value   Max value   % Change    ";

// Samples at 1000, 1100, 1200, ... nm.
void fillRun(Run& run, const std::vector<float>& values, int series = 1)
{
    // The series count is set before setData, so that a Y array of series × n values matches the
    // count that setData checks it against.
    ASSERT_TRUE(run.setSeriesCount(series));
    // values.size() is expected to be a multiple of series. For example, 6 values in 2 series give
    // n = 3, at 1000, 1100 and 1200 nm.
    const auto n = static_cast<std::int32_t>(values.size()) / series;
    std::vector<float> x;
    for (int k = 0; k < n; ++k) {
        x.push_back(1000.0f + 100.0f * static_cast<float>(k));
    }
    // Noise is n zeros, and there are no raws, with a raw count of 0.
    ASSERT_TRUE(run.setData(x, values, std::vector<float>(static_cast<std::size_t>(n)), {}, n, 0));
}

std::string row(std::vector<std::string> columns)
{
    std::string text;
    for (const std::string& column : columns) {
        // Each column is padded with spaces to 12 characters, so a row of six columns is 72
        // characters long, the same as the header.
        text += column + std::string(12 - column.size(), ' ');
    }
    return text;
}

// For 2, 4, 4, 4, 5, 5, 7, 9: the mean is 40 / 8 = 5, and the squared deviations sum to 32, so the
// standard deviation is sqrt(32 / 8) = 2 (divided by n, not n − 1). The change is (9 − 2) / 9 =
// 77.8 %, shown as " 78".
TEST(StatisticsTable, ExampleSeriesExactly)
{
    velmarine::Run run;
    fillRun(run, {2, 4, 4, 4, 5, 5, 7, 9});
    // A window of 500 to 3000 nm covers every sample, from 1000 to 1700 nm.
    const StatisticsTable table = statisticsTable(run, 500, 3000);
    ASSERT_EQ(table.lines.size(), 3u);
    EXPECT_EQ(table.lines[0], (StatisticsLine{kHeader, Rgb{1, 1, 1}}));
    EXPECT_EQ(table.lines[1].text, "1           5.000       2.000       2.000       9.000        78         ");
    EXPECT_EQ(table.lines[1].text.size(), 72u);
    EXPECT_EQ(table.lines[2], (StatisticsLine{"N.B. Statistics are for 8 out of 8 samples", Rgb{1, 1, 1}}));
    EXPECT_EQ(table.samples, 8);
}

// The expected data row and used-sample count for one series read over minX to maxX.
struct TableCase {
    const char* name;
    std::vector<float> values;
    float minX, maxX;
    std::string row;
    std::int32_t samples;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

class StatisticsRows : public ::testing::TestWithParam<TableCase> {};

// The footer's total is the full series length, whatever the window selects.
TEST_P(StatisticsRows, OneSeries)
{
    const TableCase& c = GetParam();
    velmarine::Run run;
    fillRun(run, c.values);
    const StatisticsTable table = statisticsTable(run, c.minX, c.maxX);
    ASSERT_EQ(table.lines.size(), 3u);
    EXPECT_EQ(table.lines[1].text, c.row) << c.name;
    EXPECT_EQ(table.samples, c.samples) << c.name;
    EXPECT_EQ(table.lines[2].text, "N.B. Statistics are for " + std::to_string(c.samples) + " out of " +
                                       std::to_string(c.values.size()) + " samples");
}

// The change is (max − min) / max in percent, right-aligned in three characters: {-3, -1} gives 2
// / −1 = −200, and a maximum of zero gives "Max=0". In the 1100–1300 case only 1100 and 1200 are
// counted, so the sample lying on maxX is left out. An empty selection shows zeros, and a value of
// 1e10 is cut to 12 characters.
INSTANTIATE_TEST_SUITE_P(
    Examples, StatisticsRows,
    ::testing::Values(
        TableCase{
            "maximum of zero", {-1, 0, -3}, 500, 3000, row({"1", "-1.333", "1.247", "-3.000", "0.000", "Max=0"}), 3},
        TableCase{"a change of 5", {95, 100}, 500, 3000, row({"1", "97.500", "2.500", "95.000", "100.000", "  5"}), 2},
        TableCase{
            "identical whole numbers", {3, 3, 3}, 500, 3000, row({"1", "3.000", "0.000", "3.000", "3.000", "  0"}), 3},
        TableCase{
            "a negative maximum", {-3, -1}, 500, 3000, row({"1", "-2.000", "1.000", "-3.000", "-1.000", "-200"}), 2},
        TableCase{"only the samples from the left edge up to the right edge",
                  {9, 1, 2, 3, 9},
                  1100,
                  1300,
                  row({"1", "1.500", "0.500", "1.000", "2.000", " 50"}),
                  2},
        TableCase{"a left edge between samples",
                  {9, 1, 2, 3, 9},
                  1050,
                  1250,
                  row({"1", "1.500", "0.500", "1.000", "2.000", " 50"}),
                  2},
        TableCase{"a right edge beyond the last sample",
                  {9, 1, 2, 3, 4},
                  1350,
                  5000,
                  row({"1", "4.000", "0.000", "4.000", "4.000", "  0"}),
                  1},
        TableCase{"no sample inside the range",
                  {1, 2, 3},
                  1050,
                  1060,
                  row({"1", "0.000", "0.000", "0.000", "0.000", "Max=0"}),
                  0},
        TableCase{"a left edge beyond the last wavelength",
                  {1, 2, 3},
                  2000,
                  3000,
                  row({"1", "0.000", "0.000", "0.000", "0.000", "Max=0"}),
                  0},
        TableCase{"a value too wide for its column is cut",
                  {1e10f, 1e10f},
                  500,
                  3000,
                  row({"1", "10000000000.", "0.000", "10000000000.", "10000000000.", "  0"}),
                  2}));

// All 64 samples are counted when the window spans them all.
TEST(StatisticsTable, EverySampleOfADatabaseSizedRun)
{
    velmarine::Run run;
    fillRun(run, std::vector<float>(64, 0.25f));
    EXPECT_EQ(statisticsTable(run, 500, 9000).lines.back().text, "N.B. Statistics are for 64 out of 64 samples");
}

// Series 0 (1, 3, 5) has mean 3 and deviation sqrt(8 / 3) = 1.633, with change 4 / 5 = 80. Series
// 1 gives 20 / 30 = 66.7, shown as " 67". Series k takes plotColors()[k − 1].
TEST(StatisticsTable, EachSeriesInItsOwnColour)
{
    velmarine::Run run;
    // Two series, interleaved: series 0 is 1, 3, 5; series 1 is 10, 20, 30.
    fillRun(run, {1, 10, 3, 20, 5, 30}, 2);
    const StatisticsTable table = statisticsTable(run, 500, 3000);
    ASSERT_EQ(table.lines.size(), 4u);
    EXPECT_EQ(table.lines[1], (StatisticsLine{row({"1", "3.000", "1.633", "1.000", "5.000", " 80"}), Rgb{1, 1, 1}}));
    EXPECT_EQ(table.lines[2],
              (StatisticsLine{row({"2", "20.000", "8.165", "10.000", "30.000", " 67"}), Rgb{255, 1, 1}}));
    EXPECT_EQ(table.lines[3].text, "N.B. Statistics are for 3 out of 3 samples");
}

// Two series whose data window starts past the first sample: the samples left of the edge count for neither
// series, and a sample exactly on the edge counts.
struct LeftEdgeCase {
    const char* name;
    float minX;
    std::string series0, series1, footer;
};

void PrintTo(const LeftEdgeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TwoSeriesLeftEdge : public ::testing::TestWithParam<LeftEdgeCase> {};

// With the edge at 1050 or 1100, series 0 keeps 3, 5, 7: mean 5, change 4 / 7 = 57. At 1100.5 it
// keeps 5 and 7: mean 6, deviation 1, change 2 / 7 = 29.
TEST_P(TwoSeriesLeftEdge, SkipsTheSamplesLeftOfTheEdgeInEverySeries)
{
    const LeftEdgeCase& c = GetParam();
    velmarine::Run run;
    // Samples at 1000 to 1300 nm; series 0 is 1, 3, 5, 7; series 1 is 10, 20, 30, 40.
    fillRun(run, {1, 10, 3, 20, 5, 30, 7, 40}, 2);
    const StatisticsTable table = statisticsTable(run, c.minX, 3000);
    ASSERT_EQ(table.lines.size(), 4u);
    EXPECT_EQ(table.lines[1].text, c.series0);
    EXPECT_EQ(table.lines[2].text, c.series1);
    EXPECT_EQ(table.lines[3].text, c.footer);
}

INSTANTIATE_TEST_SUITE_P(
    StatisticsTable, TwoSeriesLeftEdge,
    ::testing::Values(LeftEdgeCase{"BetweenTheFirstTwoSamples", 1050,
                                   row({"1", "5.000", "1.633", "3.000", "7.000", " 57"}),
                                   row({"2", "30.000", "8.165", "20.000", "40.000", " 50"}),
                                   "N.B. Statistics are for 3 out of 4 samples"},
                      LeftEdgeCase{"OnTheSecondSample", 1100, row({"1", "5.000", "1.633", "3.000", "7.000", " 57"}),
                                   row({"2", "30.000", "8.165", "20.000", "40.000", " 50"}),
                                   "N.B. Statistics are for 3 out of 4 samples"},
                      LeftEdgeCase{"JustPastTheSecondSample", 1100.5f,
                                   row({"1", "6.000", "1.000", "5.000", "7.000", " 29"}),
                                   row({"2", "35.000", "5.000", "30.000", "40.000", " 25"}),
                                   "N.B. Statistics are for 2 out of 4 samples"}),
    [](const ::testing::TestParamInfo<LeftEdgeCase>& info) { return std::string(info.param.name); });

// Series c holds the constant value c + 1 in every one of the three samples, so row 8 shows an
// average of 8 and takes the eighth table colour, at index 7.
TEST(StatisticsTable, EightSeriesFitTheColourTable)
{
    velmarine::Run run;
    std::vector<float> values;
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 8; ++c) {
            values.push_back(static_cast<float>(c + 1));
        }
    }
    fillRun(run, values, 8);
    const StatisticsTable table = statisticsTable(run, 500, 3000);
    ASSERT_EQ(table.lines.size(), 10u);
    EXPECT_EQ(table.lines[8].colour, (Rgb{255, 128, 128}));
    EXPECT_EQ(table.lines[8].text.substr(0, 24), "8           8.000       ");
}

// A column is padded or cut to exactly 12 characters, and an empty one becomes 12 spaces.
// changeText(min, max) gives "Max=0" when max is zero, and otherwise (max − min) / max × 100
// rounded, for example (1 − 0) / 1 → "100".
TEST(StatisticsTable, ColumnsAreTwelveCharactersPaddedOrCut)
{
    EXPECT_EQ(statisticsColumn("Average"), "Average     ");
    EXPECT_EQ(statisticsColumn("123456789012345"), "123456789012");
    EXPECT_EQ(statisticsColumn(""), std::string(12, ' '));
    EXPECT_EQ(changeText(1, 0), "Max=0");
    EXPECT_EQ(changeText(2, 9), " 78");
    EXPECT_EQ(changeText(0, 1), "100");
}

}  // namespace
}  // namespace velmarine
