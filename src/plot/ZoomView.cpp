/*
 * Reads a run's first and last wavelengths and hands them, with the proposed corners, to
 * DataWindow::zoomTo.
 */
#include "plot/ZoomView.h"

#include "model/Run.h"
#include "plot/DefaultView.h"
#include "plot/PlotStyle.h"

namespace velmarine {

bool zoomView(Run& run, const WindowCorners& corners)
{
    const auto first = run.wavelength(0);
    const auto last = run.wavelength(run.sampleCount() - 1);
    // If either lookup is empty, the view is left as it was.
    if (!first || !last) {
        return false;
    }
    run.view.window.zoomTo(corners, {*first, *last});
    return true;
}

bool firstView(Run& run, const std::optional<DataWindow>& kept)
{
    if (!kept) {
        return resetView(run, kDefaultMargin);
    }
    // A kept window of 400 to 900 nm on a run from 600 to 2500 nm becomes 600 to 900 nm.
    return zoomView(run, {kept->minX, kept->maxX, kept->minY, kept->maxY});
}

}  // namespace velmarine
