#pragma once

// The surface scale a run records for its plot, and its re-application (the record itself lives
// with the run's view).

namespace velmarine {

class PlotSurface;
class Run;

// Records the surface's scale in the run's view and then chooses the tick spacing on that surface.
void recordScale(Run& run, PlotSurface& box);

// Gives the surface the run's recorded scale: scaleLeft, scaleTop, scaleHeight, scaleWidth, in that order.
void applyRecordedScale(const Run& run, PlotSurface& surface);

}  // namespace velmarine
