#include "plot/RunDrawing.h"

#include "model/Run.h"
#include "plot/Axes.h"
#include "plot/NoiseBand.h"
#include "plot/PlotLayout.h"
#include "plot/PlotSurface.h"
#include "plot/PrintStatistics.h"
#include "plot/RecordedScale.h"

#include <algorithm>
#include <array>

namespace velmarine {

namespace {

// Values are pulled into a window this many times as high as the data window, about its centre, so that no
// surface gets coordinates far off the page.
constexpr float kPullFactor = 10;

void drawSpectrum(const Run& run, PlotSurface& surface)
{
    const DataWindow& shown = run.view.window;
    const float c = (shown.minY + shown.maxY) / 2;
    const float lo = c - kPullFactor * (c - shown.minY);
    const float hi = 2 * c - lo;
    const auto colours = run.plotColors();
    const std::size_t series = static_cast<std::size_t>(std::max(run.seriesCount(), 0));
    const std::size_t n = std::min(series, colours.size());
    const auto values = run.values();
    const auto wavelengths = run.wavelengths();
    PolylineClipper clipper(surface, shown, colours);
    std::array<float, std::tuple_size_v<std::remove_cvref_t<decltype(colours)>>> y{};
    for (std::size_t i = 0; i < wavelengths.size(); ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            y[j] = std::clamp(values[i * series + j], lo, hi);
        }
        const std::span<const float> point(y.data(), n);
        if (i == 0) {
            clipper.start(wavelengths[i], point);
        } else {
            clipper.lineTo(wavelengths[i], point);
        }
    }
}

}  // namespace

PolylineClipper::PolylineClipper(PlotSurface& surface, const DataWindow& window, std::span<const Rgb> colours)
    : surface_(surface), window_(window), colours_(colours)
{
}

void PolylineClipper::start(float x, std::span<const float> y)
{
    const std::size_t n = std::min(y.size(), kSeries);
    std::copy_n(y.begin(), n, lastY_);
    lastX_ = x;
}

void PolylineClipper::lineTo(float x, std::span<const float> y)
{
    const std::size_t n = std::min({y.size(), kSeries, colours_.size()});
    for (std::size_t j = 0; j < n; ++j) {
        drawClippedSegment(surface_, window_, x, y[j], lastX_, lastY_[j], colours_[j]);
    }
    start(x, y);
}

void drawClippedSegment(PlotSurface& surface, const DataWindow& window, float x, float y, float lastX, float lastY,
                        Rgb color)
{
    const auto [minX, minY, maxX, maxY] = window;
    // Both ends inside the wavelength range, whichever way the segment runs: the two detectors overlap, so the
    // polyline steps back once, and a test of only the leading end would let that step reach past an edge.
    if (!(x >= minX && x <= maxX && lastX >= minX && lastX <= maxX)) {
        return;
    }
    if (y >= minY && y <= maxY && lastY >= minY && lastY <= maxY) {
        surface.line(x, y, lastX, lastY, color);
        return;
    }
    float xl = x, yl = y, xh = lastX, yh = lastY;
    if (lastY <= y) {
        xl = lastX;
        yl = lastY;
        xh = x;
        yh = y;
    }
    float dx = xh - xl;
    float dy = yh - yl;
    if (dy <= 0) {
        return;  // level and outside the window
    }
    if (yh > maxY && yl < maxY) {
        xh = std::clamp(xl + (maxY - yl) * dx / dy, minX, maxX);
        yh = maxY;
        dy = yh - yl;
        dx = xh - xl;
    }
    if (dy > 0 && yh > minY && yl < minY) {
        xl = std::clamp(xh - (yh - minY) * dx / dy, minX, maxX);  // rounding never pushes a cut outside
        yl = minY;
    }
    // A segment that only touches an edge from outside (one end exactly on it) stays outside.
    if (yh >= minY && yl <= maxY && yl >= minY && yh <= maxY) {
        surface.line(xl, yl, xh, yh, color);
    }
}

void drawRun(const Run& run, PlotSurface& surface, TextPrinter& text, const RunStyle& style)
{
    const bool window = style.target == DrawTarget::Window;
    if (window) {
        surface.setPersistent(true);
    }
    const Rgb colour = run.plotColors()[0];
    if (style.noiseBand) {
        // Behind everything: the axes and the curve are drawn over it.
        const BandSamples samples{run.wavelengths(), run.values(), static_cast<std::size_t>(run.seriesCount()),
                                  run.noise(), 0.0f};
        drawNoiseBand(surface, run.view.window, samples, bandColour(colour));
    }
    drawAxes(surface, run.view, colour);
    drawSpectrum(run, surface);

    const DataWindow& shown = run.view.window;
    const float h = -surface.textHeight(kLineProbe);
    surface.setCurrentX(shown.minX);
    surface.setCurrentY(shown.minY - 2.5f * h);
    surface.printText(kPlotTitle);
    surface.setCurrentX(shown.minX);
    printStatistics(run, text, window, surface);
}

void drawShownRun(const Run& run, PlotSurface& surface, TextPrinter& text, bool noiseBand)
{
    applyRecordedScale(run, surface);
    drawRun(run, surface, text, {DrawTarget::Window, noiseBand});
}

void drawAsWindow(Run& run, PlotSurface& box, TextPrinter& text, bool noiseBand, std::string_view yLabel)
{
    const DataWindow& shown = run.view.window;
    fitScaleToData(box, yLabel, shown.maxX, shown.minX, shown.maxY, shown.minY);
    recordScale(run, box);
    box.clear();
    drawShownRun(run, box, text, noiseBand);
}

}  // namespace velmarine
