/*
 * Copies a surface's four scale values into the run's view and back, so a later drawing can reuse
 * that layout.
 */
#include "plot/RecordedScale.h"

#include "model/Run.h"
#include "plot/Axes.h"
#include "plot/PlotSurface.h"

namespace velmarine {

void recordScale(Run& run, PlotSurface& box)
{
    RecordedScale& scale = run.view.scale;
    scale.left = box.scaleLeft();
    scale.top = box.scaleTop();
    scale.height = box.scaleHeight();
    scale.width = box.scaleWidth();
    chooseTicks(box, run.view);
}

void applyRecordedScale(const Run& run, PlotSurface& surface)
{
    const RecordedScale& scale = run.view.scale;
    // Each setter reports its own Scale change, so a recording surface sees four changes in this
    // order.
    surface.setScaleLeft(scale.left);
    surface.setScaleTop(scale.top);
    surface.setScaleHeight(scale.height);
    surface.setScaleWidth(scale.width);
}

}  // namespace velmarine
