// The run list, the removal of runs, the exit sequence, and the main window as acquisition's host.

#include "app/Autosave.h"
#include "app/MainWindow.h"
#include "app/MainWindowHost.h"
#include "app/RunListRules.h"
#include "core/Prompt.h"
#include "model/SaveFile.h"
#include "plot/DefaultView.h"
#include "plot/PlotStyle.h"
#include "ui/IdentifierText.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

namespace velmarine::app {

PlotContext& MainWindow::plotContext()
{
    if (!host_) {
        host_ = std::make_unique<Host>(*this);
    }
    return *host_;
}

Acquisition& MainWindow::acquisition()
{
    if (!acquisition_) {
        plotContext();
        acquisition_ = std::make_unique<Acquisition>(source_, runs_, *services_.plotWindows, *services_.prompt,
                                                     textPrinter_, *host_);
    }
    return *acquisition_;
}

int MainWindow::runCounter() const
{
    return acquisition_ ? acquisition_->lastRunNumber() : 0;
}

namespace {

constexpr const char* kRunsLostText = ";\n\nfurther runs will be lost if system crashes";

// Each line keeps its run's key, the identifier's bytes: the text shown may not give them back.
constexpr int kRunKeyRole = Qt::UserRole;

}  // namespace

void MainWindow::refreshRunList()
{
    if (refreshSuspended_) {
        return;
    }
    const int remembered = selectedLine();
    const QSignalBlocker quiet(mainList_);
    mainList_->clear();
    for (const Run& run : runs_) {
        const std::string& id = run.id();
        auto* item = new QListWidgetItem(ui::identifierText(id));
        item->setData(kRunKeyRole, QByteArray(id.data(), static_cast<qsizetype>(id.size())));
        mainList_->addItem(item);
    }
    const int selected = selectionAfterRefresh(remembered, mainList_->count());
    mainList_->setCurrentRow(selected);
    if (selected < 0) {
        mainList_->clearSelection();
    }
    enableRunButtons(runButtonsEnabled(selected));
    runListChanged();
}

void MainWindow::onRunSelected()
{
    // A click selects; Ctrl+click (or Ctrl+Space) on the selected line leaves it current but unselected.
    enableRunButtons(runButtonsEnabled(selectedLine()));
}

void MainWindow::enableRunButtons(bool enabled)
{
    removeRunButton_->setEnabled(enabled);
    showPlotButton_->setEnabled(enabled);
    saveRunButton_->setEnabled(enabled);
}

int MainWindow::selectedLine() const
{
    const QList<QListWidgetItem*> selected = mainList_->selectedItems();
    return selected.isEmpty() ? -1 : mainList_->row(selected.front());
}

Run* MainWindow::selectedRun()
{
    const QList<QListWidgetItem*> selected = mainList_->selectedItems();
    if (selected.isEmpty()) {
        return nullptr;
    }
    const QByteArray key = selected.front()->data(kRunKeyRole).toByteArray();
    return runs_.find(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
}

void MainWindow::onRunActivated()
{
    if (Run* run = selectedRun()) {
        showRunWindow(*run, false);
    }
}

void MainWindow::showRunWindow(Run& run, bool restoreMinimized)
{
    ui::PlotWindow* window = services_.plotWindows->windowOf(run);
    if (window == nullptr) {
        // Never drawn (loaded from a save file): its window opens on the default data window, drawn from the
        // values it holds. Nothing is fetched and nothing is autosaved. A run without values has nothing to draw.
        if (resetView(run, kDefaultMargin)) {
            acquisition().show(run);
        }
        return;
    }
    if (restoreMinimized && window->isMinimized()) {
        window->showNormal();
    }
    if (!window->isVisible()) {
        window->show();
    } else {
        window->bringToFront();
    }
}

void MainWindow::showSelectedPlot()
{
    if (Run* run = selectedRun()) {
        showRunWindow(*run, true);
    }
}

void MainWindow::removeSelectedRun()
{
    if (Run* run = selectedRun()) {
        removeRun(run);
    }
}

void MainWindow::plotDataset()
{
    acquire(std::string());
}

void MainWindow::removeRun(Run* sd)
{
    if (sd == nullptr) {
        return;
    }
    // The run may be removed from inside its own window's event (its "Remove" button) or its own drawing:
    // it leaves the collection now and is destroyed, with its window, once the event loop is back. A dropped
    // run is not in the collection (another run may carry its identifier there by now): its window's "Remove"
    // only closes the window, and the run goes with it.
    if (runs_.find(sd->id()) == sd) {
        services_.plotWindows->remove(runs_.take(sd->id()));
    } else {
        services_.plotWindows->removeKept(*sd);
    }
    if (!isEnabled()) {
        setEnabled(true);
    }
    refreshRunList();
}

void MainWindow::dropRun(const std::string& id)
{
    if (auto run = runs_.take(id)) {
        services_.plotWindows->keep(std::move(run));
    }
}

void MainWindow::removeAllRuns()
{
    // One refresh at the end instead of a rebuild of the whole list after each run.
    refreshSuspended_ = true;
    while (runs_.count() > 0) {
        removeRun(runs_.at(0));
    }
    refreshSuspended_ = false;
    services_.plotWindows->removeAll();
    refreshRunList();
}

int MainWindow::loadRuns(const QString& fileName, LoadedRuns loaded)
{
    const auto result =
        velmarine::loadRuns(runs_, QFile::encodeName(fileName).toStdString(), *services_.prompt, loaded);
    return result.count;
}

bool MainWindow::appendToAutosave(const Run& run)
{
    std::string block;
    run.writeBlock(block);
    if (autosaveTailBroken_) {
        // The file ends in part of a run: nothing may follow it, so this run waits for a fresh file.
        QString reason;
        if (!startFreshAutosave(reason)) {
            services_.prompt->show("Error creating Autosave file\n\n" +
                                       QFileInfo(autosaveFile_).absolutePath().toStdString() + ":\n" +
                                       reason.toStdString() + kRunsLostText,
                                   Buttons::Ok, Icon::Exclamation);
            return false;
        }
    }
    const auto file = services_.appendFile();
    const AppendResult result = appendDurably(*file, autosaveFile_, saveFileHeader(), block);
    if (result.ok()) {
        return true;
    }
    std::string text = "Error opening Autosave file\n\n" + autosaveFile_.toStdString() + kRunsLostText;
    if (result.outcome == AppendOutcome::BrokenTail) {
        autosaveTailBroken_ = true;
        QString reason;
        if (startFreshAutosave(reason)) {
            text += "\n\nThe file ends in part of this run, which could not be removed; further runs go to a new "
                    "autosave file:\n\n" +
                    autosaveFile_.toStdString();
        } else {
            text += "\n\nThe file ends in part of this run, which could not be removed; further runs go to a new "
                    "autosave file as soon as one can be made.";
        }
    }
    services_.prompt->show(std::move(text), Buttons::Ok, Icon::Exclamation);
    return false;
}

bool MainWindow::startFreshAutosave(QString& reason)
{
    const QString folder = QFileInfo(autosaveFile_).absolutePath();
    const auto made = app::createAutosaveFile(folder, services_.fallbackDir, autosaveTime_, saveFileHeader());
    if (!made.created) {
        reason = made.reason;
        return false;
    }
    earlierAutosaves_.push_back(autosaveFile_);
    autosaveFile_ = made.path;
    autosaveTailBroken_ = false;
    return true;
}

}  // namespace velmarine::app
