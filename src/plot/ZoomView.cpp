#include "plot/ZoomView.h"

#include "model/Run.h"

namespace velmarine {

bool zoomView(Run& run, const WindowCorners& corners)
{
    const auto first = run.wavelength(0);
    const auto last = run.wavelength(run.sampleCount() - 1);
    if (!first || !last) {
        return false;
    }
    run.view.window.zoomTo(corners, {*first, *last});
    return true;
}

}  // namespace velmarine
