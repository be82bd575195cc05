#pragma once

// A run's data window set from two corners as the mouse zoom sets it.

#include "plot/RunView.h"

namespace velmarine {

class Run;

// Sets the run's data window from two corners within the fixed limits and the run's own first and last
// wavelengths, as a left drag in its plot window does. False, and the view unchanged, when the run has no
// samples.
bool zoomView(Run& run, const WindowCorners& corners);

}  // namespace velmarine
