/*
 * Turns the dataset the source fetches into a run: the run is added to the collection, filled,
 * given its plot window and drawn, then appended to the autosave file. In a continued sequence,
 * the run beyond the kept predecessors is dropped and the next run is requested. DatabaseSource
 * keeps the row of its last fetch, so fill only works after a fetch that read a row. BusyPointer
 * ties the hourglass to a scope.
 */
#include "app/Acquisition.h"

#include "core/Prompt.h"
#include "database/Database.h"
#include "model/Run.h"
#include "model/RunList.h"
#include "plot/PlotServices.h"
#include "plot/PlotSurface.h"
#include "plot/RecordedScale.h"
#include "plot/RunDrawing.h"
#include "plot/ZoomView.h"

namespace velmarine::app {

namespace {

// The host's hourglass for as long as it lives.
class BusyPointer {
public:
    // The constructor turns the hourglass on and the destructor turns it off, so it is cleared on
    // every way out of the enclosing scope; copying is deleted so it is turned off once.
    explicit BusyPointer(Acquisition::Host& host) : host_(host) { host_.setBusy(true); }
    ~BusyPointer() { host_.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Acquisition::Host& host_;
};

}  // namespace

std::optional<std::string> DatabaseSource::fetch()
{
    // A full fetch of the dataset navigation shows (dataset 1 when none is current); the position stays.
    row_ = database_.read(kCurrentDataset);
    if (!row_) {
        return std::nullopt;
    }
    return row_->id;
}

bool DatabaseSource::fill(Run& run)
{
    // False when the last fetch read no row, otherwise whatever takeRow reports.
    return row_ && run.takeRow(*row_);
}

Acquisition::Acquisition(Source& source, RunList& runs, PlotWindows& windows, Prompt& prompt, TextPrinter& text,
                         Host& host)
    : source_(source), runs_(runs), windows_(windows), prompt_(prompt), text_(text), host_(host)
{
}

void Acquisition::acquire(const std::string& previousRunId)
{
    const auto datasetId = source_.fetch();
    if (!datasetId || datasetId->empty()) {
        prompt_.show("Problem getting Dataset;\nIs a database file loaded?");
        return;
    }
    // The run number is taken before the fill is checked, and the run is removed again when the
    // fill fails.
    Run& run = runs_.add(nextRunNumber(), *datasetId, previousRunId);
    run.setSeriesCount(1);
    if (!source_.fill(run) || run.sampleCount() < 1 || run.rawCount() < 1) {
        prompt_.ask(Message{"Problem in Data setup:\nIs a database loaded?", Buttons::Ok, Icon::None, "Error!"});
        host_.removeRun(run);
        host_.refreshRunList();
        return;
    }
    firstView(run, host_.keepZoomForNewPlots() ? windows_.lastZoom() : std::nullopt);
    drawInWindow(run);

    const std::string id = run.id();
    const bool continuing = host_.continueWithNextSpectrum();
    if (continuing) {
        dropOldestPredecessor(run);
        host_.refreshRunList();
    }
    const bool saved = host_.appendToAutosave(run);
    if (!continuing) {
        host_.enableMain();
    }
    host_.refreshRunList();
    // A failed append ends the sequence after its one box: the next run the user makes tries the file again.
    if (continuing && saved) {
        host_.continueLater(id);
    }
}

void Acquisition::show(Run& run)
{
    drawInWindow(run);
    host_.enableMain();
}

void Acquisition::drawInWindow(Run& run)
{
    PlotSurface& box = windows_.open(run);
    recordScale(run, box);
    windows_.showPlotButtons(run);
    // The hourglass covers only the drawing, after the window has opened.
    const BusyPointer busy(host_);
    drawRun(run, box, text_, {DrawTarget::Window, host_.showNoiseBand()});
}

void Acquisition::dropOldestPredecessor(const Run& run)
{
    if (run.previousRunId.empty()) {
        return;
    }
    const Run* p = runs_.find(run.previousRunId);
    // Example: with runs 1 to 7 chained, run 7 starts at run 6 and steps to run 1, which is
    // dropped, keeping runs 2 to 6.
    for (int step = 0; step < kKeptPredecessors && p; ++step) {
        p = p->previousRunId.empty() ? nullptr : runs_.find(p->previousRunId);
    }
    // This guards against a chain that leads back to the new run itself.
    if (p && p != &run) {
        host_.dropRun(p->id());
    }
}

}  // namespace velmarine::app
