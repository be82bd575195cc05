#pragma once

// How a run draws itself on a surface: setup (data, surface, scale, axes), the spectrum as a polyline clipped
// to the data window, and the finish (title, statistics table, autosave, continuation of acquisition).
//
// doForm: the run draws into its own plot window (opened when it has none) and manages that window; false:
// only onto useObj. newData: the run first takes its data from the database and is autosaved afterwards.
// useObj: the surface to draw on, or nullptr for the run's own plot box.

#include "core/Rgb.h"

#include <cstdint>

namespace velmarine {

class PlotApplication;
class PlotSurface;
class Run;
struct PlotScaling;

// Text probes and texts of the drawing.
inline constexpr const char* kPlotTitle = "Spectral Plot";
inline constexpr const char* kLineProbe = "123457890gy";  // one text line (spelled so: no 6)

// The whole drawing: setup, plot, finish. False when the run could not be drawn; the run may then have been
// removed (and destroyed) by the application, so the caller must not touch it again.
bool PlotData(Run& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj);

// The three steps PlotData runs, in this order, each stopping PlotData when it returns false (the run removed
// or nothing to draw on).
bool PlotDataSetup(Run& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj);
bool PlotDataPlot(Run& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj);
void PlotDataFinish(Run& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj);

// Draws the segment from the run's previous point (lastX, lastY) to (x, y[0..n-1]) for each of the n values in
// the value's colour, clipped to the data window: cut at maxY and minY along the segment, but never in x (a
// segment with an end outside [minX, maxX] is not drawn, whichever way it runs). No drawn point leaves the
// window. Then (x, y) becomes the previous point. With no surface only the previous point is updated.
void plotSegment(Run& run, float x, const float* y, std::int32_t n, PlotSurface* surface);

// One segment of a curve, from (x, y) back to the previous point (lastX, lastY), clipped to the data window of
// `window` as plotSegment clips each of its values.
void drawClippedSegment(PlotSurface& surface, const PlotScaling& window, float x, float y, float lastX, float lastY,
                        Rgb color);

}  // namespace velmarine
