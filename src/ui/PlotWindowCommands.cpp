// The plot window's "Print..." and "Save Plot As..." commands: the run's page through the program's one print
// job, and the plot as shown through the export dialog.

#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include "core/Prompt.h"
#include "model/Run.h"
#include "plot/PrintedPage.h"
#include "plot/RunDrawing.h"
#include "ui/IdentifierText.h"
#include "ui/PlotExport.h"
#include "ui/PlotExportDialog.h"
#include "ui/PrintJob.h"

namespace velmarine::ui {

void PlotWindow::printPlot()
{
    if (sd_ == nullptr) {
        return;
    }
    // The page is drawn from the run's window, not from a band half dragged.
    cancelRescale();
    const QString id = identifierText(sd_->id());
    owner_.printJob().print({this, id, proposedPdfFileName(id),
                             [this](PlotSurface& page) {
                                 PlotContext& context = owner_.application();
                                 return printPage(*sd_, context.textPrinter(), context.showNoiseBand(), page);
                             }},
                            owner_.application().prompt());
}

void PlotWindow::savePlotAs()
{
    if (sd_ == nullptr) {
        return;
    }
    // Drawn from the box as it is now: a drag in progress is not part of the plot.
    cancelRescale();
    Prompt& prompt = owner_.application().prompt();
    savePlotThroughDialog(
        owner_.fileDialog(this), proposedPlotFileName(identifierText(sd_->id())),
        [this, &prompt](const QString& target) { return owner_.printJob().refuse(target, prompt); }, prompt,
        [this](const QString& path) {
            PlotContext& context = owner_.application();
            return saveShownPlot(*sd_, context.textPrinter(), context.showNoiseBand(), box_->surface(), path);
        });
}

}  // namespace velmarine::ui
