#pragma once

// The surface scale a run records for its plot, and its re-application (the run's SDScaleSave and
// applyScale; the record itself, PlotScaling, lives with the run).

namespace velmarine {

class PlotSurface;
class SpecData;

// Records the surface's scale in the run's PS and then chooses the tick spacing on that surface; unitCnv (the
// main window's display factor, 1.0) becomes the run's unitFactor.
void SDScaleSave(SpecData& run, PlotSurface& pbox, float unitCnv);

// Gives the surface the run's recorded scale: ScaleLeft, ScaleTop, ScaleHeight, ScaleWidth, in that order.
void applyScale(const SpecData& run, PlotSurface& surface);

}  // namespace velmarine
