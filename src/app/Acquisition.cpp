// Database navigation and the acquisition of runs (`specAcquire`).

#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "core/Prompt.h"
#include "plot/PlotPipeline.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>

namespace velmarine::app {

namespace {

// How often a waiting sequence looks whether the box or dialog in its way has closed.
constexpr int kModalWaitMs = 100;

}  // namespace

void MainWindow::nextDS_Change(int bar)
{
    QScrollBar* scroll = stepBar(bar);
    const auto step = navStep(bar, scroll->value());
    if (!step) {
        return;  // the bar's own reset
    }
    moveTo(navTarget(position_, *step));
    scroll->setValue(kNavRest);
}

void MainWindow::moveTo(int position)
{
    position_ = position;
    const auto id = binDataObj_.idAt(position_);
    position_ = binDataObj_.reader().moveBy(0).value_or(-1);
    positionLabel_->setText(QString::number(position_) + "\n" + QString::fromStdString(id.value_or(std::string())));
}

void MainWindow::acquire(int /*count*/, const std::string& pID)
{
    // A full fetch of the dataset navigation shows (dataset 1 when none is current); the position stays.
    const auto row = binDataObj_.read(kCurrentDataset);
    if (!row || row->id.empty()) {
        services_.prompt->show("Problem getting Dataset;\nIs a database file loaded?");
        return;
    }
    const int r = IncrRun();
    Run& run = runs_.Add(r, row->id, pID);
    run.setSeriesCount(1);
    const std::string id = run.id();
    continuationAsked_.reset();
    autosaveFailed_ = false;
    acquiring_ = true;
    PlotData(run, plotApplication(), true, true, nullptr);
    acquiring_ = false;
    // Drawing may have removed the run again (its data could not be read).
    if (const Run* drawn = runs_.Item(id)) {
        dataSimulate_.recordCount(drawn->sampleCount());
    }
    refreshRunList();
    // The run has finished, autosave included. A failed append ends the sequence after its one box: the next
    // run the user makes tries the file again.
    if (continuationAsked_ && !autosaveFailed_) {
        continueLater(*continuationAsked_);
    }
    continuationAsked_.reset();
}

void MainWindow::continueLater(const std::string& pID)
{
    if (acquiring_) {
        continuationAsked_ = pID;  // queued once the run has finished
        return;
    }
    continuation_ = pID;
    continuationTimer_.start(0);
}

void MainWindow::runContinuation()
{
    if (!continuation_) {
        return;
    }
    // A box or dialog runs its own event loop: the sequence waits until it is closed.
    if (QApplication::activeModalWidget() != nullptr) {
        continuationTimer_.start(kModalWaitMs);
        return;
    }
    const std::string pID = std::move(*continuation_);
    continuation_.reset();
    continueSequence(pID);
}

void MainWindow::continueSequence(const std::string& pID)
{
    if (!continueWithNextSpectrum_->isChecked()) {
        return;
    }
    // The sequence moves on by one dataset and ends with the last one.
    DatabaseReader& reader = binDataObj_.reader();
    const int current = reader.isOpen() ? reader.moveBy(0).value_or(-1) : -1;
    if (current < 1 || current >= reader.datasetCount()) {
        return;
    }
    moveTo(current + 1);
    acquire(1, pID);
}

}  // namespace velmarine::app
