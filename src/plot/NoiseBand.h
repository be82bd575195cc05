#pragma once

// The noise band of a curve: value ± noise filled in a light tint of the curve's colour behind it, cut to the
// data window like the curve. Drawing only: the statistics never see it.

#include "core/Rgb.h"
#include "plot/PlotSurface.h"

#include <cstddef>
#include <span>
#include <vector>

namespace velmarine {

struct DataWindow;

// The band's tint: the curve's colour mixed with the white background, a fifth of the colour kept.
Rgb bandColour(Rgb curve);

// The part of the polygon inside the rectangle [minX, maxX] x [minY, maxY] (edges included), corners in order.
// Empty when nothing of it lies inside. The polygon may be concave (a band is); the rectangle is convex, which
// is all the cut needs.
std::vector<PlotPoint> clipPolygon(std::span<const PlotPoint> polygon, float minX, float maxX, float minY, float maxY);

// One curve's samples as the band reads them: wavelengths, values (value k of the curve at k x stride) and the
// noise per sample, drawn shifted up by offset.
struct BandSamples {
    std::span<const float> wavelengths;
    std::span<const float> values;
    std::size_t stride = 1;
    std::span<const float> noise;
    float offset = 0;
};

// Fills value ± |noise| in `colour` inside the data window. The band is filled piece by piece:
// a piece ends where the wavelengths stop increasing (the step back where the detectors overlap) or at a
// sample that is not a finite number. Values are pulled into the tenfold window about its centre, as the curve's
// are, before the cut.
void drawNoiseBand(PlotSurface& surface, const DataWindow& window, const BandSamples& samples, Rgb colour);

}  // namespace velmarine
