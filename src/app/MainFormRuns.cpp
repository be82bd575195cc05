// The run list, the removal of runs, the exit sequence, and the main window as the drawing pipeline's host.

#include "app/Autosave.h"
#include "app/MainForm.h"
#include "app/MainFormPlotHost.h"
#include "app/RunListRules.h"
#include "core/Prompt.h"
#include "model/PlotWindow.h"
#include "model/SaveFile.h"

#include <QEvent>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace velmarine::app {

PlotApplication& mainForm::plotApplication()
{
    if (!plotHost_) {
        plotHost_ = std::make_unique<PlotHost>(*this);
    }
    return *plotHost_;
}

void mainForm::mainList_Refresh()
{
    const int remembered = mainList_->currentRow();
    const QSignalBlocker quiet(mainList_);
    mainList_->clear();
    for (std::int32_t i = 1; i <= SpecDataCol_.count(); ++i) {
        mainList_->addItem(QString::fromStdString(SpecDataCol_.Item(i)->ID()));
    }
    const int selected = selectionAfterRefresh(remembered, mainList_->count());
    mainList_->setCurrentRow(selected);
    if (selected < 0) {
        mainList_->clearSelection();
    }
    const bool enabled = runButtonsEnabled(selected);
    mainButtons_[RemoveDataset]->setEnabled(enabled);
    mainButtons_[ShowPlot]->setEnabled(enabled);
    fileButtons_[SaveDataset]->setEnabled(enabled);
    runListChanged();
}

void mainForm::mainList_Click()
{
    const bool enabled = mainList_->currentRow() >= 0;
    mainButtons_[RemoveDataset]->setEnabled(enabled);
    mainButtons_[ShowPlot]->setEnabled(enabled);
    fileButtons_[SaveDataset]->setEnabled(enabled);
}

SpecData* mainForm::selectedRun()
{
    const QListWidgetItem* item = mainList_->currentItem();
    if (item == nullptr || mainList_->currentRow() < 0) {
        return nullptr;
    }
    return SpecDataCol_.Item(item->text().toStdString());
}

void mainForm::mainList_DblClick()
{
    SpecData* run = selectedRun();
    if (run == nullptr || run->SDPF() == nullptr) {
        return;
    }
    PlotWindow* window = run->SDPF();
    if (!window->windowVisible()) {
        window->showWindow();
    } else {
        window->bringToFront();
    }
}

void mainForm::mainButton_Click(int index)
{
    switch (index) {
    case ShowPlot:
        if (SpecData* run = selectedRun(); run != nullptr && run->SDPF() != nullptr) {
            PlotWindow* window = run->SDPF();
            if (window->windowMinimized()) {
                window->restoreWindow();
            }
            if (!window->windowVisible()) {
                window->showWindow();
            } else {
                window->bringToFront();
            }
        }
        break;
    case RemoveDataset:
        if (SpecData* run = selectedRun()) {
            mainformSDDeleteWithSaveCheck(run);
        }
        break;
    case ExitButton: close(); break;
    case PlotDataButton: acquireSpectrum(1, std::string()); break;
    default: break;
    }
}

void mainForm::mainformSDDeleteWithSaveCheck(SpecData* sd)
{
    mainFormSDDelete(sd);
}

void mainForm::mainFormSDDelete(SpecData* sd)
{
    if (sd == nullptr) {
        return;
    }
    if (PlotWindow* window = sd->SDPF()) {
        window->closeWindow();
    }
    // The run may be removed from inside its own window's event (its "Remove" button) or its own drawing:
    // it leaves the collection now and is destroyed, with its window, once the event loop is back. A dropped
    // run is not in the collection (another run may carry its identifier there by now): its window's "Remove"
    // only closes the window, and the run goes with it.
    if (SpecDataCol_.Item(sd->ID()) == sd) {
        removeLater(SpecDataCol_.Take(sd->ID()));
    } else if (auto run = takeDropped(dynamic_cast<QObject*>(sd->SDPF()))) {
        removeLater(std::move(run));
    }
    if (!isEnabled()) {
        setEnabled(true);
    }
    mainList_Refresh();
}

void mainForm::removeLater(std::unique_ptr<SpecData> run)
{
    if (PlotWindow* window = run->SDPF()) {
        window->closeWindow();
    }
    removed_.push_back(std::move(run));
    QTimer::singleShot(0, this, [this] { removed_.clear(); });
}

void mainForm::dropRun(const std::string& id)
{
    auto run = SpecDataCol_.Take(id);
    if (!run) {
        return;
    }
    auto* window = dynamic_cast<QWidget*>(run->SDPF());
    if (window == nullptr || !window->isVisible()) {
        // Nothing shows it any more and nothing can bring it back.
        removeLater(std::move(run));
        return;
    }
    window->installEventFilter(this);
    dropped_.push_back(std::move(run));
}

std::unique_ptr<SpecData> mainForm::takeDropped(QObject* window)
{
    if (window == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(dropped_.begin(), dropped_.end(), [window](const auto& run) {
        return dynamic_cast<const QObject*>(run->SDPF()) == window;
    });
    if (found == dropped_.end()) {
        return nullptr;
    }
    auto run = std::move(*found);
    dropped_.erase(found);
    window->removeEventFilter(this);
    return run;
}

bool mainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden window of a dropped run cannot be shown again (the run is in no list): the run goes, from the
    // event loop, since the window may be hiding from inside its own "Close" button or close box. A minimised
    // window is still visible and stays.
    if (event->type() == QEvent::Hide && watched->isWidgetType() && !static_cast<QWidget*>(watched)->isVisible()) {
        if (auto run = takeDropped(watched)) {
            removeLater(std::move(run));
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void mainForm::removeDroppedRuns()
{
    // Watching stops first, so the windows closing with their runs report to no one.
    auto dropped = std::move(dropped_);
    dropped_.clear();
    for (const auto& run : dropped) {
        if (auto* window = dynamic_cast<QObject*>(run->SDPF())) {
            window->removeEventFilter(this);
        }
    }
}

void mainForm::removeAllRuns()
{
    while (SpecDataCol_.count() > 0) {
        mainFormSDDelete(SpecDataCol_.Item(1));
    }
    removeDroppedRuns();
    removed_.clear();
}

int mainForm::loadSDC(const QString& fileName, bool calOnly, bool isLastRun)
{
    const auto result = velmarine::loadSDC(SpecDataCol_, QFile::encodeName(fileName).toStdString(), *services_.prompt,
                                           calOnly, isLastRun);
    return result.count;
}

bool mainForm::appendToAutosave(const SpecData& run)
{
    std::string block;
    run.saveOneSD(block, false, true);
    if (appendDurably(autosaveFile_, saveFileHeader(), block)) {
        return true;
    }
    services_.prompt->show("Error opening Autosave file\n\n" + autosaveFile_.toStdString() +
                               ";\n\nfurther runs will be lost if system crashes",
                           Buttons::Ok, Icon::Exclamation);
    return false;
}

}  // namespace velmarine::app
