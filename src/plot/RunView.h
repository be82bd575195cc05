#pragma once

// The scale state of one run's plot: the data window it shows, the surface scale last recorded for it and
// the tick spacing of its axes. Plain data, read and written by the plot engine and the plot window;
// it lives only in memory (the save file holds no view).

#include <cstdint>

namespace velmarine {

// The window always lies within these wavelengths (nm) and I/F values.
inline constexpr double kPlotMinX = 500, kPlotMaxX = 3000, kMinWidthX = 50;
inline constexpr double kPlotMinY = -15, kPlotMaxY = 15, kMinHeightY = 0.01;

struct RunView {
    // Data window: wavelength (nm) and I/F.
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;
    // Surface scale when it was last recorded (ScaleH negative: Y grows upwards).
    float ScaleT = 0;
    float ScaleL = 0;
    float ScaleH = 0;
    float ScaleW = 0;
    // Labelled tick spacing and little-tick intervals per labelled tick (5 or 10).
    float XBigTick = 0;
    float YBigTick = 0;
    std::int32_t XLtPBt = 0;
    std::int32_t YLtPBt = 0;

    // Sets the data window from a proposed one (corners in any order), kept within the fixed limits and the
    // run's wavelength range [xlimLo, xlimHi]. Touches no other field. The window that results always has its
    // left edge below its right edge and its bottom below its top: when the wavelength limits leave no room
    // inside 500 to 3000 nm (a run ending below 500 nm, or starting beyond 3000 nm), it is the 50 nm at that
    // end of the range, 500 to 550 or 2950 to 3000.
    void zoomTo(double x1, double x2, double y1, double y2, double xlimLo, double xlimHi);

    friend bool operator==(const RunView&, const RunView&) = default;
};

}  // namespace velmarine
