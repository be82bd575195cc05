#include "plot/RecordedScale.h"

#include "model/Run.h"
#include "plot/Axes.h"
#include "plot/PlotSurface.h"

namespace velmarine {

void recordScale(Run& run, PlotSurface& pbox, float unitCnv)
{
    PlotScaling& ps = run.view;
    ps.ScaleL = pbox.scaleLeft();
    ps.ScaleT = pbox.scaleTop();
    ps.ScaleH = pbox.scaleHeight();
    ps.ScaleW = pbox.scaleWidth();
    run.unitFactor = unitCnv;
    chooseTicks(pbox, ps, run.unitFactor);
}

void applyRecordedScale(const Run& run, PlotSurface& surface)
{
    const PlotScaling& ps = run.view;
    surface.setScaleLeft(ps.ScaleL);
    surface.setScaleTop(ps.ScaleT);
    surface.setScaleHeight(ps.ScaleH);
    surface.setScaleWidth(ps.ScaleW);
}

}  // namespace velmarine
