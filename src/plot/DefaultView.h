#pragma once

// The default data window of a run's plot, chosen from its samples: after new data and on a reset of the
// plot window.

namespace velmarine {

class Run;

// Values of this magnitude or more are the database's marker for overflows and infinities, never data.
inline constexpr float kMarkerMagnitude = 1e10f;

// The value range of a default window from the lowest and highest value and the lowest wavelength: positive
// values far below the wavelengths (I/F against nm) start at zero with the top raised by yScal; any other range
// is widened by yScal about its centre.
void widenValueRange(float& yMin, float& yMax, float xMin, float yScal);

// Chooses the default data window from the run's samples, widening the value range by `margin` (1.05 after
// new data and for a reset, 2.0 for the wide reset), and applies it to the run's view within the fixed limits.
// False, and the view unchanged, when the run has no samples.
bool resetView(Run& run, float margin);

}  // namespace velmarine
