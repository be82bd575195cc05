// The plot window's commands beside the buttons: "Print..." (the run's page through the program's one print
// job), "Save Plot As..." (the plot as shown through the export dialog), the copy of the plot as shown and the
// export of the run's samples as CSV.

#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include "core/Prompt.h"
#include "model/Run.h"
#include "model/RunCsv.h"
#include "model/WholeFile.h"
#include "plot/PrintedPage.h"
#include "plot/RunDrawing.h"
#include "ui/FileDialog.h"
#include "ui/IdentifierText.h"
#include "ui/PlotExport.h"
#include "ui/PlotExportDialog.h"
#include "ui/PrintJob.h"

#include <QFile>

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

void PlotWindow::copyPlot()
{
    // The band of a drag in progress is not part of the plot; the key ends the drag as the other commands do.
    cancelRescale();
    box_->copyToClipboard();
}

void PlotWindow::exportCsv()
{
    if (sd_ == nullptr) {
        return;
    }
    cancelRescale();
    FileDialogRequest request;
    request.title = tr("Export Data as CSV");
    request.filter = tr("CSV file (*.csv)");
    request.initialPath = proposedCsvFileName(identifierText(sd_->id()));
    request.save = true;
    request.suffixFromFilter = true;
    request.kind = FileKind::Export;
    Prompt& prompt = owner_.application().prompt();
    saveThroughDialog(
        owner_.fileDialog(this), request, [](const FileChoice& choice) { return choice.fullPath; },
        [this, &prompt](const QString& target) { return owner_.printJob().refuse(target, prompt); }, prompt,
        [this](const QString& path) {
            // Whole or nothing: a failed write leaves no half-written file and an existing one as it was.
            const WriteResult written = writeWholeFile(QFile::encodeName(path).toStdString(), runCsv(*sd_));
            return written.ok ? QString() : QString::fromStdString(written.reason);
        });
}

}  // namespace velmarine::ui
