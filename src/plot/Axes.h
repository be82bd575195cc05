#pragma once

// Axes of a run's plot: the choice of tick spacing from the size of the label text on the surface, and the
// frame, dotted grid, little ticks, number labels and axis titles drawn around the data window.

#include "core/Rgb.h"
#include "plot/RunView.h"

#include <cstdint>
#include <vector>

namespace velmarine {

class PlotSurface;

// The smallest step of the form 1, 2 or 5 x 10^n that is at least twice size x factor, divided by factor, with
// 10 little-tick intervals for a 2 x 10^n step, else 5. A size or factor that is zero or not finite gives step 0
// (the axis then gets no ticks).
AxisTicks niceStep(float size, float factor);

// Chooses the ticks of both axes for the surface's current scale: labelled I/F ticks at least two text lines
// apart, labelled wavelength ticks at least two label widths apart.
void chooseTicks(PlotSurface& surface, RunView& view);

// Label format of the I/F axis for a labelled-tick spacing s (in display units): "0" from 1 up, one more
// decimal per decade below, at most four.
int yLabelDecimals(float s);

// One tick of an axis: its position and its place among the little ticks (j = 0 for a labelled tick).
struct AxisTick {
    float position = 0;
    std::int32_t j = 0;
};

// The ticks of an axis from lo to hi, both included, for a labelled-tick spacing divided into `little`
// intervals, counted from one labelled tick below lo. A tick whose value is exactly an edge (15 on a window
// ending at 15) lies on it. None for a spacing that is not usable for the range.
std::vector<AxisTick> axisTicks(float lo, float hi, float spacing, std::int32_t little);

// Draws frame, grid, ticks, number labels and the titles " I/F" and "Wavelength, nm" for the data window of
// `view` with its ticks, in `color`. Leaves the DrawStyle solid.
void drawAxes(PlotSurface& surface, const RunView& view, Rgb color);

}  // namespace velmarine
