#include "plot/DefaultView.h"

#include "model/Run.h"

#include <cmath>

namespace velmarine {

void widenValueRange(float& yMin, float& yMax, float xMin, float yScal)
{
    // A zero wavelength gives no ratio and takes the other branch.
    if (yMin > 0 && xMin != 0 && static_cast<double>(yMin / xMin) < 0.2) {
        yMin = 0;
        yMax = yMax * yScal;
    } else {
        const float mid = (yMax + yMin) / 2;
        yMin = mid - (mid - yMin) * yScal;
        yMax = mid - yMin + mid;
    }
}

bool resetView(Run& run, float margin)
{
    const auto x = run.wavelengths();
    if (x.empty()) {
        return false;
    }
    const auto y = run.values();
    // The first point is always taken, even a marker.
    float xMin = x[0], xMax = x[0];
    float yMin = y[0], yMax = y[0];
    for (std::size_t i = 1; i < x.size(); ++i) {
        const float xi = x[i];
        if (std::fabs(xi) < kMarkerMagnitude) {
            if (xi > xMax) {
                xMax = xi;
            } else if (xi < xMin) {
                xMin = xi;
            }
        }
        const float yi = y[i];  // element i, whatever the number of series is
        if (std::fabs(yi) < kMarkerMagnitude) {
            if (yi > yMax) {
                yMax = yi;
            } else if (yi < yMin) {
                yMin = yi;
            }
        }
    }
    widenValueRange(yMin, yMax, xMin, margin);
    // The last wavelength is the upper limit; a run of one point has that point's wavelength as both limits.
    run.view.window.zoomTo({xMin, xMax, yMin, yMax}, {x.front(), x.back()});
    return true;
}

}  // namespace velmarine
