#include "plot/RecordedScale.h"

#include "model/Run.h"
#include "plot/Axes.h"
#include "plot/PlotSurface.h"

namespace velmarine {

void recordScale(Run& run, PlotSurface& box)
{
    RunView& ps = run.view;
    ps.ScaleL = box.scaleLeft();
    ps.ScaleT = box.scaleTop();
    ps.ScaleH = box.scaleHeight();
    ps.ScaleW = box.scaleWidth();
    chooseTicks(box, ps);
}

void applyRecordedScale(const Run& run, PlotSurface& surface)
{
    const RunView& ps = run.view;
    surface.setScaleLeft(ps.ScaleL);
    surface.setScaleTop(ps.ScaleT);
    surface.setScaleHeight(ps.ScaleH);
    surface.setScaleWidth(ps.ScaleW);
}

}  // namespace velmarine
