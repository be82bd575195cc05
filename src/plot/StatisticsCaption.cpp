#include "plot/StatisticsCaption.h"

#include "model/SpecData.h"
#include "model/StatisticsTable.h"
#include "plot/PlotSurface.h"
#include "plot/TextPrint.h"

namespace velmarine {

void statisticsCaption(const SpecData& run, TextPrint& textPrint, bool doForm, PlotSurface& useObj)
{
    const StatisticsTable table = statisticsTable(run);
    const float x0 = useObj.CurrentX();
    useObj.setForeColor(run.plotColors()[0]);
    for (const StatisticsLine& line : table.lines) {
        // Ending a line puts CurrentX at ScaleLeft; every line of the table starts where the first did.
        useObj.setCurrentX(x0);
        textPrint.printLineStart(doForm, useObj, line.text, line.colour);
        textPrint.printLineEnd(doForm, useObj);
    }
}

}  // namespace velmarine
