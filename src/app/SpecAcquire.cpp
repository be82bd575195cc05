// Database navigation and the acquisition of runs (`specAcquire`).

#include "app/MainForm.h"
#include "app/Navigation.h"
#include "core/Prompt.h"
#include "plot/PlotPipeline.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace velmarine::app {

void mainForm::nextDS_Change(int bar)
{
    QScrollBar* scroll = nextDS(bar);
    const auto step = navStep(bar, scroll->value());
    if (!step) {
        return;  // the bar's own reset
    }
    moveTo(navTarget(dsPos_, *step));
    scroll->setValue(kNavRest);
}

void mainForm::moveTo(int position)
{
    dsPos_ = position;
    const auto id = binDataObj_.GetDataset(dsPos_, 0, true);
    dsPos_ = binDataObj_.BDF().NextPos(0).value_or(-1);
    dsAndID_->setText(QString::number(dsPos_) + "\n" + QString::fromStdString(id.value_or(std::string())));
}

void mainForm::acquireSpectrum(int /*count*/, const std::string& pID)
{
    // A full fetch of the dataset navigation shows (dataset 1 when none is current); the position stays.
    const auto s = binDataObj_.GetDataset(-1, 0, false);
    if (!s || s->empty()) {
        services_.prompt->show("Problem getting Dataset;\nIs a database file loaded?");
        return;
    }
    const int r = IncrRun();
    SpecData& run = SpecDataCol_.Add(r, *s, pID);
    run.setNChannels(1);
    const std::string id = run.ID();
    PlotData(run, plotApplication(), true, true, nullptr);
    // Drawing may have removed the run again (its data could not be read).
    if (const SpecData* drawn = SpecDataCol_.Item(id)) {
        dataSimulate_.recordCount(drawn->NSpecData());
    }
    mainList_Refresh();
}

void mainForm::continueSequence(const std::string& pID)
{
    if (!continueWithNextSpectrum_->isChecked()) {
        return;
    }
    // The sequence moves on by one dataset and ends with the last one.
    BinDataFile& reader = binDataObj_.BDF();
    const int current = reader.isOpen() ? reader.NextPos(0).value_or(-1) : -1;
    if (current < 1 || current >= reader.NumberOfDatasets()) {
        return;
    }
    moveTo(current + 1);
    acquireSpectrum(1, pID);
}

}  // namespace velmarine::app
