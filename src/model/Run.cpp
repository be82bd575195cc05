/*
 * Holds one run's identity and its sample arrays, and hands the arrays out as spans cut to the
 * current counts. setData is the only method here that changes arrays and counts together.
 * setSeriesCount changes only the series count, checked against the values already held, and
 * takeRow passes a dataset row through setData. So a run with several series needs its data set
 * first and its series count second. The identifier is fixed by the first setId; only overrideId
 * can replace it after that.
 */
#include "model/Run.h"

#include "model/SaveFileReader.h"

#include <utility>

namespace velmarine {

namespace {

// Components are 1 where pure black, red, green or blue would be 0.
constexpr std::array<Rgb, kMaxSeries + 1> kPlotColors = {{
    {1, 1, 1},
    {255, 1, 1},
    {1, 128, 1},
    {1, 1, 255},
    {180, 180, 180},
    {255, 1, 255},
    {1, 180, 180},
    {255, 128, 128},
    {0, 0, 0},
}};

}  // namespace

// Each run starts with its own copy of the fixed colour table.
Run::Run() : plotColors_(kPlotColors) {}

void Run::setId(std::string strNew)
{
    if (idSet_) {
        return;
    }
    id_ = std::move(strNew);
    idSet_ = true;
}

void Run::overrideId(std::string strNew)
{
    id_ = std::move(strNew);
    idSet_ = true;
}

bool Run::setSeriesCount(std::int32_t n)
{
    if (n < 1 || n > kMaxSeries) {
        return false;
    }
    // Both counts are widened before they are multiplied, so the product cannot overflow. For
    // example, with 64 samples, n = 3 needs at least 192 values held.
    if (static_cast<std::size_t>(sampleCount_) * static_cast<std::size_t>(n) > y_.size()) {
        return false;
    }
    seriesCount_ = n;
    return true;
}

bool Run::takeRow(const DatasetRow& row)
{
    // Each row array is copied into a vector, with kChannels as the sample count and kValuesPerRow
    // as the raw count. setData tests the values against the series count held now, so a run with
    // more than one series can fail here.
    return setData({row.wavelengths.begin(), row.wavelengths.end()}, {row.values.begin(), row.values.end()},
                   {row.noise.begin(), row.noise.end()}, {row.rawRow.begin(), row.rawRow.end()}, kChannels,
                   kValuesPerRow);
}

std::span<const float> Run::values() const
{
    // The length is sampleCount x seriesCount, which setData and setSeriesCount both keep within
    // y_.size().
    return {y_.data(), static_cast<std::size_t>(sampleCount_) * static_cast<std::size_t>(seriesCount_)};
}

bool Run::setData(std::vector<float> xVals, std::vector<float> yVals, std::vector<float> noiseVals,
                  std::vector<float> raws, std::int32_t nSpec, std::int32_t rawCount)
{
    if (nSpec < 0 || rawCount < 0) {
        return false;
    }
    const auto n = static_cast<std::size_t>(nSpec);
    // The values are measured against the current seriesCount_, not against a count passed in.
    if (xVals.size() < n || noiseVals.size() < n || yVals.size() < n * static_cast<std::size_t>(seriesCount_) ||
        raws.size() < static_cast<std::size_t>(rawCount)) {
        return false;
    }
    // Every check comes before the first move, so a failed call leaves all four arrays and both
    // counts as they were.
    x_ = std::move(xVals);
    y_ = std::move(yVals);
    noise_ = std::move(noiseVals);
    raws_ = std::move(raws);
    sampleCount_ = nSpec;
    rawCount_ = rawCount;
    return true;
}

std::optional<float> Run::wavelength(int idx) const
{
    if (idx < 0 || idx >= sampleCount_) {
        return std::nullopt;
    }
    // sampleCount_ never exceeds x_.size(), because setData refused any shorter array.
    return x_[static_cast<std::size_t>(idx)];
}

}  // namespace velmarine
