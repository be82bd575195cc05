#include "plot/RunView.h"

#include <algorithm>

namespace velmarine {

void DataWindow::zoomTo(const WindowCorners& corners, const WavelengthRange& wavelengths)
{
    const auto [x1, x2, y1, y2] = corners;
    const double xlimLo = wavelengths.first, xlimHi = wavelengths.last;
    minX = static_cast<float>(std::min(x1, x2));
    maxX = static_cast<float>(std::max(x1, x2));
    if (minX < xlimLo) {
        minX = static_cast<float>(xlimLo);
    }
    if (maxX > xlimHi) {
        maxX = static_cast<float>(xlimHi);
    }
    // The centre is kept as a float before the edges are taken from it, so that the window is exactly 50 nm
    // of that float wide.
    if (static_cast<double>(maxX) - minX < kMinWidthX) {
        const float c = static_cast<float>((static_cast<double>(minX) + maxX + kMinWidthX) / 2);
        maxX = c;
        minX = static_cast<float>(static_cast<double>(c) - kMinWidthX);
    }
    if (maxX > kPlotMaxX) {
        maxX = static_cast<float>(kPlotMaxX);
    }
    if (maxX > xlimHi) {
        maxX = static_cast<float>(xlimHi);
    }
    if (minX > xlimHi - kMinWidthX) {
        minX = static_cast<float>(xlimHi - kMinWidthX);
    }
    if (minX < kPlotMinX) {
        minX = static_cast<float>(kPlotMinX);
    }
    // The limits above can cross when the run's wavelengths lie outside the plotted range.
    if (!(minX < maxX)) {
        if (minX >= kPlotMaxX) {
            minX = static_cast<float>(kPlotMaxX - kMinWidthX);
            maxX = static_cast<float>(kPlotMaxX);
        } else {
            minX = static_cast<float>(kPlotMinX);
            maxX = static_cast<float>(kPlotMinX + kMinWidthX);
        }
    }

    minY = static_cast<float>(std::min(y1, y2));
    maxY = static_cast<float>(std::max(y1, y2));
    if (static_cast<double>(maxY) - minY < kMinHeightY) {
        const float c = static_cast<float>((static_cast<double>(maxY) + minY + kMinHeightY) / 2);
        maxY = c;
        minY = static_cast<float>(static_cast<double>(c) - kMinHeightY);
    }
    if (maxY < kMinHeightY) {
        maxY = static_cast<float>(kMinHeightY);
    }
    if (maxY > kPlotMaxY) {
        maxY = static_cast<float>(kPlotMaxY);
    }
    if (minY > kPlotMaxY - kMinHeightY) {
        minY = static_cast<float>(kPlotMaxY - kMinHeightY);
    }
    if (minY < kPlotMinY) {
        minY = static_cast<float>(kPlotMinY);
    }
    // Only a value that is not a number gets here with no height.
    if (!(minY < maxY)) {
        minY = 0;
        maxY = static_cast<float>(kMinHeightY);
    }
}

}  // namespace velmarine
