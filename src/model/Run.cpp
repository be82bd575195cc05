#include "model/Run.h"

#include "model/SaveFileReader.h"

#include <cmath>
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

// Values of this magnitude or more are the database's marker for overflows and infinities.
constexpr float kMarkerMagnitude = 1e10f;

}  // namespace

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
    if (static_cast<std::size_t>(sampleCount_) * static_cast<std::size_t>(n) > y_.size()) {
        return false;
    }
    seriesCount_ = n;
    return true;
}

bool Run::takeRow(const DatasetRow& row)
{
    return setData({row.wavelengths.begin(), row.wavelengths.end()}, {row.values.begin(), row.values.end()},
                   {row.noise.begin(), row.noise.end()}, {row.rawRow.begin(), row.rawRow.end()}, kChannels,
                   kValuesPerRow);
}

std::span<const float> Run::values() const
{
    return {y_.data(), static_cast<std::size_t>(sampleCount_) * static_cast<std::size_t>(seriesCount_)};
}

bool Run::setData(std::vector<float> xVals, std::vector<float> yVals, std::vector<float> noiseVals,
                  std::vector<float> raws, std::int32_t nSpec, std::int32_t rawCount)
{
    if (nSpec < 0 || rawCount < 0) {
        return false;
    }
    const auto n = static_cast<std::size_t>(nSpec);
    if (xVals.size() < n || noiseVals.size() < n || yVals.size() < n * static_cast<std::size_t>(seriesCount_) ||
        raws.size() < static_cast<std::size_t>(rawCount)) {
        return false;
    }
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
    return x_[static_cast<std::size_t>(idx)];
}

bool Run::resetView(float yScal)
{
    if (sampleCount_ < 1) {
        return false;
    }
    // The first point is always taken, even a marker.
    float xMin = x_[0], xMax = x_[0];
    float yMin = y_[0], yMax = y_[0];
    for (std::size_t i = 1; i < static_cast<std::size_t>(sampleCount_); ++i) {
        const float x = x_[i];
        if (std::fabs(x) < kMarkerMagnitude) {
            if (x > xMax) {
                xMax = x;
            } else if (x < xMin) {
                xMin = x;
            }
        }
        const float y = y_[i];  // element i, whatever seriesCount is
        if (std::fabs(y) < kMarkerMagnitude) {
            if (y > yMax) {
                yMax = y;
            } else if (y < yMin) {
                yMin = y;
            }
        }
    }
    widenValueRange(yMin, yMax, xMin, yScal);
    // The last wavelength is the upper limit; a run of one point has that point's wavelength as both limits.
    const float lastWavelength = x_[static_cast<std::size_t>(sampleCount_) - 1];
    view.zoomTo(xMin, xMax, yMin, yMax, x_[0], lastWavelength);
    return true;
}

}  // namespace velmarine
