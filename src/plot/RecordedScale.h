#pragma once

// The surface scale a run records for its plot, and its re-application (the run's recordScale and
// applyRecordedScale; the record itself, PlotScaling, lives with the run).

namespace velmarine {

class PlotSurface;
class Run;

// Records the surface's scale in the run's PS and then chooses the tick spacing on that surface; unitCnv (the
// main window's display factor, 1.0) becomes the run's unitFactor.
void recordScale(Run& run, PlotSurface& pbox, float unitCnv);

// Gives the surface the run's recorded scale: scaleLeft, scaleTop, scaleHeight, scaleWidth, in that order.
void applyRecordedScale(const Run& run, PlotSurface& surface);

}  // namespace velmarine
