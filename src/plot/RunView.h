#pragma once

// The view state of one run's plot: the data window it shows, the surface scale last recorded for it and
// the ticks of its axes. Plain data, read and written by the plot engine and the plot window;
// it lives only in memory (the save file holds no view).

#include <cstdint>

namespace velmarine {

// The window always lies within these wavelengths (nm) and I/F values.
inline constexpr double kPlotMinX = 500, kPlotMaxX = 3000, kMinWidthX = 50;
inline constexpr double kPlotMinY = -15, kPlotMaxY = 15, kMinHeightY = 0.01;

// Two opposite corners of a proposed data window, in any order: wavelengths x1 and x2 (nm), values y1 and y2.
struct WindowCorners {
    double x1 = 0;
    double x2 = 0;
    double y1 = 0;
    double y2 = 0;
};

// The wavelengths a run spans: its first and its last sample's (nm).
struct WavelengthRange {
    double first = 0;
    double last = 0;
};

// The part of the plane a run's plot shows: wavelength (nm) across, I/F upwards.
struct DataWindow {
    float minX = 0;  // left edge
    float minY = 0;  // bottom edge
    float maxX = 0;  // right edge
    float maxY = 0;  // top edge

    // Sets the window from a proposed one, kept within the fixed limits and the run's wavelength range. The
    // window that results always has its left edge below its right edge and its bottom below its top: when the
    // wavelengths leave no room inside 500 to 3000 nm (a run ending below 500 nm, or starting beyond 3000 nm),
    // it is the 50 nm at that end of the range, 500 to 550 or 2950 to 3000.
    void zoomTo(const WindowCorners& corners, const WavelengthRange& wavelengths);

    friend bool operator==(const DataWindow&, const DataWindow&) = default;
};

// The surface's scale (PlotSurface's scaleLeft, scaleTop, scaleWidth, scaleHeight) when it was last recorded.
// The height is negative: Y grows upwards.
struct RecordedScale {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const RecordedScale&, const RecordedScale&) = default;
};

// The ticks of one axis: the distance between labelled ticks in plot units, and the little-tick intervals per
// labelled tick (5 or 10).
struct AxisTicks {
    float majorStep = 0;
    std::int32_t minorPerMajor = 0;

    friend bool operator==(const AxisTicks&, const AxisTicks&) = default;
};

// A run's whole view. A new one is all zeros.
struct RunView {
    DataWindow window;
    RecordedScale scale;
    AxisTicks xTicks;  // wavelength axis
    AxisTicks yTicks;  // I/F axis

    friend bool operator==(const RunView&, const RunView&) = default;
};

}  // namespace velmarine
