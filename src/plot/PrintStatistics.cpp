#include "plot/PrintStatistics.h"

#include "model/Run.h"
#include "model/StatisticsTable.h"
#include "plot/PlotSurface.h"
#include "plot/TextPrinter.h"

namespace velmarine {

void printStatistics(const Run& run, TextPrinter& textPrinter, bool doForm, PlotSurface& useObj)
{
    const StatisticsTable table = statisticsTable(run, run.view.window.minX, run.view.window.maxX);
    const float x0 = useObj.currentX();
    useObj.setForeColor(run.plotColors()[0]);
    for (const StatisticsLine& line : table.lines) {
        // Ending a line puts currentX at scaleLeft; every line of the table starts where the first did.
        useObj.setCurrentX(x0);
        textPrinter.beginLine(doForm, useObj, line.text, line.colour);
        textPrinter.endLine(doForm, useObj);
    }
}

}  // namespace velmarine
