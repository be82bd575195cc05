/*
 * Copies a plot surface's four scale values into a run's PS record, and later sets them back onto
 * a surface from that record.
 */
#include "plot/ScaleRecord.h"

#include "model/SpecData.h"
#include "plot/Axes.h"
#include "plot/PlotSurface.h"

namespace velmarine {

void SDScaleSave(SpecData& run, PlotSurface& pbox, float unitCnv)
{
    PlotScaling& ps = run.PS;
    ps.ScaleL = pbox.ScaleLeft();
    ps.ScaleT = pbox.ScaleTop();
    ps.ScaleH = pbox.ScaleHeight();
    ps.ScaleW = pbox.ScaleWidth();
    // Set before setBigTicks, which is handed run.unitFactor and so reads the new value.
    run.unitFactor = unitCnv;
    setBigTicks(pbox, ps, run.unitFactor);
}

void applyScale(const SpecData& run, PlotSurface& surface)
{
    const PlotScaling& ps = run.PS;
    surface.setScaleLeft(ps.ScaleL);
    surface.setScaleTop(ps.ScaleT);
    surface.setScaleHeight(ps.ScaleH);
    surface.setScaleWidth(ps.ScaleW);
}

}  // namespace velmarine
