#pragma once

// The scale state of one run's plot: the data window it shows, the surface scale last recorded for it and
// the tick spacing of its axes. Plain data, read and written by the save file, the plot engine and the
// plot window.

#include <cstdint>

namespace velmarine {

struct PlotScaling {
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
    // run's wavelength range [xlimLo, xlimHi]. Touches no other field.
    void set4PS(double x1, double x2, double y1, double y2, double xlimLo, double xlimHi);

    friend bool operator==(const PlotScaling&, const PlotScaling&) = default;
};

}  // namespace velmarine
