#pragma once

// Drawing one run on a surface: the axes, the spectrum as a polyline clipped to the data window, the title and
// the statistics table. Drawing only draws: it fetches, saves and removes nothing, and the surface's scale is
// the caller's to set (laid out for the run, or the scale recorded for it).

#include "core/Rgb.h"
#include "plot/PlotStyle.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace velmarine {

class PlotSurface;
class Run;
class TextPrinter;
struct DataWindow;

// Where a run is drawn: a plot window's box (and the files drawn as it shows the run) keep their drawing; on
// the printer the statistics go through the text output's printer workaround.
enum class DrawTarget { Window, Printer };

struct RunStyle {
    DrawTarget target = DrawTarget::Window;
    bool noiseBand = false;  // value ± noise behind the curve
};

// Draws a polyline of up to kMaxSeries + 1 series point by point, each segment clipped to the data window:
// cut at maxY and minY along the segment, but never in x (a segment with an end outside [minX, maxX] is not
// drawn, whichever way it runs). No drawn point leaves the window.
class PolylineClipper {
public:
    // colours: series j is drawn in colours[j].
    PolylineClipper(PlotSurface& surface, const DataWindow& window, std::span<const Rgb> colours);

    // Starts the polyline at (x, y[j]) for each series j; nothing is drawn.
    void start(float x, std::span<const float> y);
    // Joins the previous point to (x, y[j]) for each series j, then (x, y) becomes the previous point.
    void lineTo(float x, std::span<const float> y);

private:
    static constexpr std::size_t kSeries = 9;

    PlotSurface& surface_;
    const DataWindow& window_;
    std::span<const Rgb> colours_;
    float lastX_ = 0;
    float lastY_[kSeries]{};
};

// One segment of a curve, from (x, y) back to (lastX, lastY), clipped as PolylineClipper clips each series.
void drawClippedSegment(PlotSurface& surface, const DataWindow& window, float x, float y, float lastX, float lastY,
                        Rgb color);

// Draws the run on the surface at the surface's current scale: noise band (when asked), axes with the run's
// tick spacing, the spectrum, then "Spectral Plot" two and a half lines below the frame and the statistics
// table under it. A window's box is made persistent first.
void drawRun(const Run& run, PlotSurface& surface, TextPrinter& text, const RunStyle& style);

// The run as its window shows it, on any surface with the twips of its box: the recorded scale, then drawRun.
void drawShownRun(const Run& run, PlotSurface& surface, TextPrinter& text, bool noiseBand);

// What a plot window does on every layout, and the command line for each file: lays the box out for the run
// (margins for yLabel, the data window filling the rest), records that scale and the tick spacing in the run,
// clears the box and draws the run as its window shows it.
void drawAsWindow(Run& run, PlotSurface& box, TextPrinter& text, bool noiseBand, std::string_view yLabel = kYTitle);

}  // namespace velmarine
