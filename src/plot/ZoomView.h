#pragma once

// A run's data window set from two corners as the mouse zoom sets it, and the first window of a new run's plot,
// which may repeat the window of the last zoom.

#include "plot/RunView.h"

#include <optional>

namespace velmarine {

class Run;

// Sets the run's data window from two corners within the fixed limits and the run's own first and last
// wavelengths, as a left drag in its plot window does. False, and the view unchanged, when the run has no
// samples.
bool zoomView(Run& run, const WindowCorners& corners);

// The first data window of a new run's plot: the default window, or, given a kept window (the last zoom, when
// the user keeps it for new plots), that window zoomed into as a drag would, so that the run's own wavelengths
// and the minimum spans still hold. False, and the view unchanged, when the run has no samples.
bool firstView(Run& run, const std::optional<DataWindow>& kept);

}  // namespace velmarine
