#include "model/SpecData.h"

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

SpecData::SpecData() : plotColors_(kPlotColors) {}

SpecData::~SpecData()
{
    // The window may still refer to the run: it goes first.
    window_.reset();
}

void SpecData::setID(std::string strNew)
{
    if (idSet_) {
        return;
    }
    id_ = std::move(strNew);
    idSet_ = true;
}

void SpecData::overrideID(std::string strNew)
{
    id_ = std::move(strNew);
    idSet_ = true;
}

bool SpecData::setNChannels(std::int32_t n)
{
    if (n < 1 || n > kMaxSeries) {
        return false;
    }
    if (static_cast<std::size_t>(nSpecData_) * static_cast<std::size_t>(n) > y_.size()) {
        return false;
    }
    nChannels_ = n;
    return true;
}

std::span<const float> SpecData::YVals() const
{
    return {y_.data(), static_cast<std::size_t>(nSpecData_) * static_cast<std::size_t>(nChannels_)};
}

bool SpecData::setData(std::vector<float> xVals, std::vector<float> yVals, std::vector<float> noiseVals,
                       std::vector<float> raws, std::int32_t nSpec, std::int32_t nRaws)
{
    if (nSpec < 0 || nRaws < 0) {
        return false;
    }
    const auto n = static_cast<std::size_t>(nSpec);
    if (xVals.size() < n || noiseVals.size() < n || yVals.size() < n * static_cast<std::size_t>(nChannels_) ||
        raws.size() < static_cast<std::size_t>(nRaws)) {
        return false;
    }
    x_ = std::move(xVals);
    y_ = std::move(yVals);
    noise_ = std::move(noiseVals);
    raws_ = std::move(raws);
    nSpecData_ = nSpec;
    nRaws_ = nRaws;
    return true;
}

std::optional<float> SpecData::WvlData(int idx) const
{
    if (idx < 0 || idx >= nSpecData_) {
        return std::nullopt;
    }
    return x_[static_cast<std::size_t>(idx)];
}

bool SpecData::attachSDPF(std::unique_ptr<PlotWindow>&& window)
{
    if (window_ || !window) {
        return false;
    }
    window_ = std::move(window);
    return true;
}

std::unique_ptr<PlotWindow> SpecData::detachSDPF()
{
    return std::move(window_);
}

bool SpecData::set4PS(float yScal)
{
    if (nSpecData_ < 1) {
        return false;
    }
    // The first point is always taken, even a marker.
    float xMin = x_[0], xMax = x_[0];
    float yMin = y_[0], yMax = y_[0];
    for (std::size_t i = 1; i < static_cast<std::size_t>(nSpecData_); ++i) {
        const float x = x_[i];
        if (std::fabs(x) < kMarkerMagnitude) {
            if (x > xMax) {
                xMax = x;
            } else if (x < xMin) {
                xMin = x;
            }
        }
        const float y = y_[i];  // element i, whatever nChannels is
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
    const float lastWavelength = x_[static_cast<std::size_t>(nSpecData_) - 1];
    PS.set4PS(xMin, xMax, yMin, yMax, x_[0], lastWavelength);
    return true;
}

}  // namespace velmarine
