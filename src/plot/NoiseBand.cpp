/*
 * Draws a pale band that reaches |noise| above and below each sample's value. drawNoiseBand splits
 * the samples into pieces at non-finite samples and wherever the wavelength stops rising. Each
 * piece's outline runs along its upper edge left to right, then back along its lower edge.
 * clipPolygon then cuts that outline to the data window, one window edge at a time, with cutBy.
 * The surface fills the result in the colour from bandColour.
 */
#include "plot/NoiseBand.h"

#include "plot/RunView.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velmarine {

namespace {

// A fifth of the curve's colour over white.
constexpr int kKeptPerCent = 20;
// As the curve: values are pulled into a window this many times as high about the data window's centre.
constexpr float kPullFactor = 10;

// Keeps a fifth of the channel's distance from white: 0 becomes 204, and 255 stays 255.
std::uint8_t tint(std::uint8_t channel)
{
    return static_cast<std::uint8_t>(255 - (255 - channel) * kKeptPerCent / 100);
}

// One step of the cut: keeps the side of an edge where `inside` holds, adding the crossings.
std::vector<PlotPoint> cutBy(const std::vector<PlotPoint>& polygon, const std::function<bool(PlotPoint)>& inside,
                             const std::function<PlotPoint(PlotPoint, PlotPoint)>& crossing)
{
    std::vector<PlotPoint> result;
    if (polygon.empty()) {
        return result;
    }
    // Starting from the last corner also handles the edge that closes the polygon.
    PlotPoint previous = polygon.back();
    for (const PlotPoint& current : polygon) {
        const bool in = inside(current);
        const bool wasIn = inside(previous);
        // Where the edge changes side, the crossing is added before the corner that follows it.
        if (in != wasIn) {
            result.push_back(crossing(previous, current));
        }
        if (in) {
            result.push_back(current);
        }
        previous = current;
    }
    return result;
}

// Called only for an edge whose ends lie on opposite sides of x, so b.x - a.x is not zero.
PlotPoint atX(PlotPoint a, PlotPoint b, float x)
{
    const float t = (x - a.x) / (b.x - a.x);
    return {x, a.y + t * (b.y - a.y)};
}

PlotPoint atY(PlotPoint a, PlotPoint b, float y)
{
    const float t = (y - a.y) / (b.y - a.y);
    return {a.x + t * (b.x - a.x), y};
}

}  // namespace

Rgb bandColour(Rgb curve)
{
    return {tint(curve.r), tint(curve.g), tint(curve.b)};
}

std::vector<PlotPoint> clipPolygon(std::span<const PlotPoint> polygon, float minX, float maxX, float minY, float maxY)
{
    std::vector<PlotPoint> result(polygon.begin(), polygon.end());
    result = cutBy(
        result, [minX](PlotPoint p) { return p.x >= minX; },
        [minX](PlotPoint a, PlotPoint b) { return atX(a, b, minX); });
    result = cutBy(
        result, [maxX](PlotPoint p) { return p.x <= maxX; },
        [maxX](PlotPoint a, PlotPoint b) { return atX(a, b, maxX); });
    result = cutBy(
        result, [minY](PlotPoint p) { return p.y >= minY; },
        [minY](PlotPoint a, PlotPoint b) { return atY(a, b, minY); });
    result = cutBy(
        result, [maxY](PlotPoint p) { return p.y <= maxY; },
        [maxY](PlotPoint a, PlotPoint b) { return atY(a, b, maxY); });
    // Rounding in a crossing never puts a corner outside.
    for (PlotPoint& p : result) {
        p.x = std::clamp(p.x, minX, maxX);
        p.y = std::clamp(p.y, minY, maxY);
    }
    // Fewer than three corners enclose no area, so nothing is filled.
    if (result.size() < 3) {
        result.clear();
    }
    return result;
}

void drawNoiseBand(PlotSurface& surface, const DataWindow& window, const BandSamples& samples, Rgb colour)
{
    // For a window from 0 to 1, the centre is 0.5, lo is -4.5 and hi is 5.5.
    const float c = (window.minY + window.maxY) / 2;
    const float lo = c - kPullFactor * (c - window.minY);
    const float hi = 2 * c - lo;
    const std::size_t count = std::min(samples.wavelengths.size(), samples.noise.size());

    std::vector<PlotPoint> upper, lower;
    // A piece of fewer than two samples is dropped; the vectors are emptied in every case.
    auto fillPiece = [&] {
        if (upper.size() >= 2) {
            std::vector<PlotPoint> polygon(upper);
            polygon.insert(polygon.end(), lower.rbegin(), lower.rend());
            const auto inside = clipPolygon(polygon, window.minX, window.maxX, window.minY, window.maxY);
            surface.polygon(inside, colour);
        }
        upper.clear();
        lower.clear();
    };
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t v = k * samples.stride;
        if (v >= samples.values.size()) {
            break;
        }
        const float x = samples.wavelengths[k];
        const float y = samples.values[v] + samples.offset;
        const float n = std::fabs(samples.noise[k]);
        // A non-finite wavelength, value or noise ends the piece and leaves a gap.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(n)) {
            fillPiece();
            continue;
        }
        // A wavelength that does not rise starts a new piece, so each outline runs once to the
        // right and once back.
        if (!upper.empty() && x <= upper.back().x) {
            fillPiece();
        }
        upper.push_back({x, std::clamp(y + n, lo, hi)});
        lower.push_back({x, std::clamp(y - n, lo, hi)});
    }
    // Fills the piece that is still open after the last sample.
    fillPiece();
}

}  // namespace velmarine
