// Database navigation, and the main window's side of acquisition: starting runs and continuing sequences.

#include "app/MainWindow.h"
#include "app/Navigation.h"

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
    const auto id = database_.idAt(position_);
    position_ = database_.reader().moveBy(0).value_or(-1);
    positionLabel_->setText(QString::number(position_) + "\n" + QString::fromStdString(id.value_or(std::string())));
}

void MainWindow::acquire(const std::string& pID)
{
    acquisition().acquire(pID);
}

void MainWindow::continueLater(const std::string& pID)
{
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
    DatabaseReader& reader = database_.reader();
    const int current = reader.isOpen() ? reader.moveBy(0).value_or(-1) : -1;
    if (current < 1 || current >= reader.datasetCount()) {
        return;
    }
    moveTo(current + 1);
    acquire(pID);
}

}  // namespace velmarine::app
