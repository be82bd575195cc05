// The overview's per-dataset figures and heat map against an independent computation: the stored values read
// back through CFITSIO, and the figures recomputed from them here, on a database with spikes, NaNs and values
// that must be clamped.

#include "database/DatabaseReader.h"
#include "database/DatabaseWriter.h"
#include "database/FigureScan.h"
#include "model/DatabaseOverview.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <fitsio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace velmarine::test {
namespace {

// Number of datasets written; every dataset number that storedValues plants a special value in
// lies between 1 and this.
constexpr int kRows = 600;

// Reinterprets a 32-bit word as a float by copying its bytes, so the particular NaN payloads below
// are stored exactly as given; a numeric conversion would produce an ordinary number instead.
float bits(std::uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// Smooth spectra, and in a few rows the cases the figures must get right.
std::vector<float> storedValues()
{
    // One flat buffer, row after row, each kValuesPerRow floats wide; the size is computed in
    // size_t so the product cannot overflow int.
    std::vector<float> stored(static_cast<std::size_t>(kRows) * kValuesPerRow);
    for (int r = 0; r < kRows; ++r) {
        float* row = stored.data() + static_cast<std::ptrdiff_t>(r) * kValuesPerRow;
        for (int c = 0; c < kValuesPerRow; ++c) {
            // Channel values stay between 0.1 and 0.5, far inside the clamp limit, so only the
            // rows planted below produce overflows or unusual extremes.
            row[c] = static_cast<float>(0.3 + 0.2 * std::sin(0.01 * r + 0.1 * c));
        }
        // The first two columns vary with the row: row index 250, for instance, holds 6002 and
        // 250.
        row[0] = 6000.0f + static_cast<float>(r / 100);
        row[1] = static_cast<float>(r);
    }
    // Takes a 1-based dataset number, so at(123, ...) writes the row that the overview later
    // reports as figures()[122].
    const auto at = [&stored](int row, int column) -> float& {
        return stored[static_cast<std::size_t>(row - 1) * kValuesPerRow + static_cast<std::size_t>(column)];
    };
    at(123, kValueColumn + 5) = 80.0f;              // a Ge spike
    at(400, kValueColumn + 40) = -3.0f;             // an InGaAs dip
    at(50, kValueColumn + 3) = bits(0x7fc00000u);   // NaN
    at(50, kValueColumn + 33) = bits(0xffc00000u);  // negative NaN
    // Dataset 51 has no Ge value left to average, so its Ge mean must come out NaN, which the spot
    // check on figures()[50] relies on.
    for (int c = 0; c < kChannels / 2; ++c) {
        at(51, kValueColumn + c) = bits(0x7fc00001u);  // no Ge value left at all
    }
    at(70, kValueColumn + 10) = 3e12f;  // beyond the limit
    // Negative infinity fails kept(), so it counts as an overflow and must not become the row's
    // minimum.
    at(71, kValueColumn + 11) = -std::numeric_limits<float>::infinity();
    at(72, kValueColumn + 12) = 1e10f;                   // exactly the limit: kept
    at(73, kNoiseColumn + 2) = 5e11f;                    // clamped, but not a channel value
    at(74, 0) = std::numeric_limits<float>::infinity();  // an identifier part
    // A tiny but finite value in the last row and last channel; kept() accepts it, so it enters
    // that row's figures and its heat cell.
    at(kRows, kValueColumn + 63) = 1e-30f;
    return stored;
}

// ASSERT macros can only be used in functions returning void, so failures here are reported with
// EXPECT and the path is still returned.
std::string writeDatabase(const TempDir& dir, const std::vector<float>& stored)
{
    const std::string path = dir.file("figures.fit").string();
    DatabaseHeader header;
    header.rows = kRows;
    DatabaseWriter writer;
    EXPECT_TRUE(writer.open(path, databaseHeader(header))) << writer.error();
    for (int r = 0; r < kRows; ++r) {
        EXPECT_TRUE(
            writer.writeRow(std::span(stored).subspan(static_cast<std::size_t>(r) * kValuesPerRow, kValuesPerRow)));
    }
    EXPECT_TRUE(writer.finish()) << writer.error();
    return path;
}

// Reads the whole primary image back as floats through CFITSIO rather than DatabaseReader, so the
// expectations come from the bytes actually in the file; status is passed along every call and
// checked once at the end.
std::vector<float> readWithCfitsio(const std::string& path)
{
    int status = 0;
    fitsfile* file = nullptr;
    fits_open_file(&file, path.c_str(), READONLY, &status);
    std::vector<float> pixels(static_cast<std::size_t>(kRows) * kValuesPerRow);
    int anyNull = 0;
    fits_read_img(file, TFLOAT, 1, static_cast<LONGLONG>(pixels.size()), nullptr, pixels.data(), &anyNull, &status);
    fits_close_file(file, &status);
    EXPECT_EQ(status, 0);
    return pixels;
}

// The rule the expectations use for a stored value: NaN and anything above 1e10 in magnitude,
// infinities included, is left out, while exactly 1e10 is kept.
bool kept(float stored)
{
    return !std::isnan(stored) && std::abs(stored) <= 1e10f;
}

// The figures of one stored row, computed from scratch.
DatasetFigures expectedFigures(std::span<const float> row)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Averages in double over the kept values of count columns starting at from; a group with no
    // kept value yields NaN rather than dividing by zero.
    const auto mean = [&](int from, int count) {
        double sum = 0;
        int n = 0;
        for (int c = from; c < from + count; ++c) {
            if (kept(row[static_cast<std::size_t>(c)])) {
                sum += row[static_cast<std::size_t>(c)];
                ++n;
            }
        }
        return n > 0 ? static_cast<float>(sum / n) : nan;
    };
    // Ge mean over the first 32 value columns, InGaAs mean over the next 32; minimum and maximum
    // start as NaN so the first kept value sets them.
    DatasetFigures figures{mean(kValueColumn, 32), mean(kValueColumn + 32, 32), nan, nan, 0};
    for (int c = kValueColumn; c < kValueColumn + kChannels; ++c) {
        const float v = row[static_cast<std::size_t>(c)];
        if (kept(v)) {
            figures.minimum = std::isnan(figures.minimum) ? v : std::min(figures.minimum, v);
            figures.maximum = std::isnan(figures.maximum) ? v : std::max(figures.maximum, v);
        }
    }
    // Overflows are counted across the whole row, identifier and noise columns included, which is
    // why dataset 73's noise value and dataset 74's first column each count one.
    figures.overflows = static_cast<float>(std::count_if(row.begin(), row.end(), [](float v) { return !kept(v); }));
    return figures;
}

// NaN never compares equal to itself, so an expected NaN is checked with isnan; other values use
// gtest's four-ULP float comparison.
void expectSameFloat(float actual, float expected, const char* what, int row)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " of dataset " << row << ": " << actual;
    } else {
        EXPECT_FLOAT_EQ(actual, expected) << what << " of dataset " << row;
    }
}

// Parameterised by the number of rows scanFigures reads per block.
class OverviewFigures : public ::testing::TestWithParam<int> {};

TEST_P(OverviewFigures, MatchAnIndependentComputationInBlocksOfAnySize)
{
    TempDir dir;
    const std::vector<float> written = storedValues();
    const std::string path = writeDatabase(dir, written);
    // The file is read back before scanning so the expectations use what was stored, not what
    // storedValues meant to write.
    const std::vector<float> stored = readWithCfitsio(path);
    ASSERT_EQ(stored.size(), written.size());

    ScriptedPrompt prompt;
    // The reader supplies the data offset and dataset count from the file, so the scan starts
    // where the reader says the rows begin.
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));
    constexpr int kBins = 37;  // bins of 16 and 17 datasets
    DatabaseOverview overview(kRows, kBins);
    std::vector<std::int64_t> identifiers;
    int blocks = 0;
    // The callback runs once per block: it feeds the overview in order and collects identifiers to
    // match against the reader later; the empty braces pass a stop token that can never be
    // stopped.
    const ScanOutcome outcome = scanFigures(
        path, reader.dataOffset(), reader.datasetCount(),
        [&](const ScannedBlock& block) {
            overview.add(block);
            identifiers.insert(identifiers.end(), block.identifiers.begin(), block.identifiers.end());
            ++blocks;
        },
        {}, GetParam());
    ASSERT_EQ(outcome.end, ScanEnd::Finished) << outcome.error;
    EXPECT_EQ(outcome.scanned, kRows);
    // Ceiling division: 600 rows in blocks of 7 give 86 blocks, the last holding 5 rows, and
    // blocks of 1000 give a single block.
    EXPECT_EQ(blocks, (kRows + GetParam() - 1) / GetParam());
    ASSERT_TRUE(overview.complete());

    for (int r = 1; r <= kRows; ++r) {
        const auto row = std::span(stored).subspan(static_cast<std::size_t>(r - 1) * kValuesPerRow, kValuesPerRow);
        const DatasetFigures expected = expectedFigures(row);
        const DatasetFigures& got = overview.figures()[static_cast<std::size_t>(r - 1)];
        expectSameFloat(got.geMean, expected.geMean, "Ge mean", r);
        expectSameFloat(got.inGaAsMean, expected.inGaAsMean, "InGaAs mean", r);
        expectSameFloat(got.minimum, expected.minimum, "minimum", r);
        expectSameFloat(got.maximum, expected.maximum, "maximum", r);
        EXPECT_EQ(got.overflows, expected.overflows) << "dataset " << r;
        // Subtracting the current position (from a zero move, or 1 when that yields none) from r
        // makes the relative move land on dataset r.
        ASSERT_EQ(reader.moveBy(r - reader.moveBy(0).value_or(1)), r);
        // The scanned identifier, written as decimal text, must equal the reader's id for the same
        // dataset.
        EXPECT_EQ(std::to_string(identifiers[static_cast<std::size_t>(r - 1)]), reader.currentId()) << "dataset " << r;
    }

    // The heat map's bins: extremes, sum and count of each channel's kept values.
    for (int bin = 0; bin < kBins; ++bin) {
        // Each cell is recomputed from the stored values of exactly the datasets the overview
        // assigns to that bin.
        const PositionRange datasets = overview.heatBinRange(bin);
        for (int channel = 0; channel < kChannels; ++channel) {
            // Starting at the infinities means a channel with no kept value in the bin is expected
            // to report +inf, -inf and a count of zero.
            float low = std::numeric_limits<float>::infinity();
            float high = -low;
            double sum = 0;
            std::int64_t count = 0;
            for (int r = datasets.first; r <= datasets.last; ++r) {
                const float v = stored[static_cast<std::size_t>(r - 1) * kValuesPerRow + kValueColumn +
                                       static_cast<std::size_t>(channel)];
                if (kept(v)) {
                    low = std::min(low, v);
                    high = std::max(high, v);
                    sum += v;
                    ++count;
                }
            }
            const HeatCell cell = overview.heatCell(bin, channel);
            // ASSERT stops at the first wrong count instead of also reporting every later cell.
            ASSERT_EQ(cell.count, count) << "bin " << bin << " channel " << channel;
            EXPECT_EQ(cell.minimum, low) << "bin " << bin << " channel " << channel;
            EXPECT_EQ(cell.maximum, high) << "bin " << bin << " channel " << channel;
            EXPECT_DOUBLE_EQ(cell.sum, sum) << "bin " << bin << " channel " << channel;
        }
    }
    // The spot checks a reader of this test looks for.
    EXPECT_EQ(overview.figures()[122].maximum, 80.0f);
    EXPECT_EQ(overview.figures()[399].minimum, -3.0f);
    // Index 50 is dataset 51, whose Ge columns hold only NaN.
    EXPECT_TRUE(std::isnan(overview.figures()[50].geMean));
    // Dataset 70 holds one value beyond the limit.
    EXPECT_EQ(overview.figures()[69].overflows, 1.0f);
    // Dataset 72 holds exactly 1e10, which is kept: no overflow, and it becomes the maximum.
    EXPECT_EQ(overview.figures()[71].overflows, 0.0f);
    EXPECT_EQ(overview.figures()[71].maximum, 1e10f);
    // Dataset 73's overflow lies in a noise column, yet still counts.
    EXPECT_EQ(overview.figures()[72].overflows, 1.0f);
}

// Block sizes of 1, of 7 (which does not divide 600), of kScanBlockRows and of more rows than the
// whole file; the generated name carries the size.
INSTANTIATE_TEST_SUITE_P(BlockRows, OverviewFigures, ::testing::Values(1, 7, kScanBlockRows, 1000),
                         [](const ::testing::TestParamInfo<int>& info) { return "rows" + std::to_string(info.param); });

TEST(OverviewScan, AFileShorterThanItsHeaderSaysReadsTheMissingRowsAsZeros)
{
    TempDir dir;
    const std::string path = writeDatabase(dir, storedValues());
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));
    // The overview and the scan both expect 50 more datasets than were written.
    DatabaseOverview overview(kRows + 50);
    const ScanOutcome outcome =
        scanFigures(path, reader.dataOffset(), kRows + 50, [&](const ScannedBlock& block) { overview.add(block); });
    ASSERT_EQ(outcome.end, ScanEnd::Finished);
    // Index 620 is dataset 621, 21 past the end of the file; its all-zero row gives a zero mean, a
    // zero maximum and no overflows.
    const DatasetFigures& past = overview.figures()[kRows + 20];
    EXPECT_EQ(past.geMean, 0.0f);
    EXPECT_EQ(past.maximum, 0.0f);
    EXPECT_EQ(past.overflows, 0.0f);
}

TEST(OverviewScan, AMissingFileFailsWithTheSystemsReason)
{
    TempDir dir;
    // No block is ever delivered, so scanned stays 0 and error carries the system's reason text.
    const ScanOutcome outcome = scanFigures(dir.file("none.fit").string(), 2880, 10, [](const ScannedBlock&) {});
    EXPECT_EQ(outcome.end, ScanEnd::Failed);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(outcome.scanned, 0);
}

TEST(OverviewScan, AStopRequestEndsTheScanAfterTheBlockInHand)
{
    TempDir dir;
    const std::string path = writeDatabase(dir, storedValues());
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));
    std::stop_source stop;
    int blocks = 0;
    const ScanOutcome outcome = scanFigures(
        path, reader.dataOffset(), kRows,
        [&](const ScannedBlock&) {
            // The stop is requested inside the third callback, and the scan is expected to end
            // there with that block still counted.
            if (++blocks == 3) {
                stop.request_stop();
            }
        },
        stop.get_token(), 10);
    EXPECT_EQ(outcome.end, ScanEnd::Stopped);
    EXPECT_EQ(outcome.scanned, 30);
    EXPECT_EQ(blocks, 3);
}

}  // namespace
}  // namespace velmarine::test
