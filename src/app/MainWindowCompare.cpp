// The main window's compare windows and its plot options: the noise band and keeping the zoom for new plots.

#include "app/MainWindow.h"
#include "ui/CompareRunsDialog.h"
#include "ui/CompareWindow.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"
#include "ui/SettingsFile.h"

#include <QAction>
#include <QListWidget>
#include <QMenuBar>

#include <algorithm>
#include <memory>

namespace velmarine::app {

namespace {

constexpr const char* kViewMenu = "&View";
constexpr const char* kCompareRuns = "Compare Runs...";
constexpr const char* kShowNoiseBand = "Show &Noise Band";
constexpr const char* kNoiseBandKey = "plot/noiseBand";
constexpr const char* kKeepZoom = "Keep &Zoom for New Plots";
constexpr const char* kKeepZoomKey = "plot/keepZoom";

// The "&View" menu of the menu bar, made after the others when no item has made it yet.
QMenu* viewMenu(QMenuBar* bar)
{
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->text() == QLatin1String(kViewMenu)) {
            return action->menu();
        }
    }
    return bar->addMenu(QString::fromLatin1(kViewMenu));
}

QMenu* optionsMenu(QMenuBar* bar, QAction* item)
{
    for (QAction* action : bar->actions()) {
        if (action->menu() != nullptr && action->menu()->actions().contains(item)) {
            return action->menu();
        }
    }
    return nullptr;
}

// A check mark at the end of the Options menu (a lone action when there is no such menu), ticked as the settings
// remember it.
QAction* addOption(QMenu* options, const char* text, const char* name, bool ticked, QObject* owner)
{
    QAction* item = options != nullptr ? options->addAction(QString::fromLatin1(text))
                                       : new QAction(QString::fromLatin1(text), owner);
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(ticked);
    return item;
}

}  // namespace

void MainWindow::buildCompareMenus()
{
    QMenu* options = optionsMenu(menuBar(), continueWithNextSpectrum_);
    const auto settings = ui::openSettings(services_.settingsFile);
    showNoiseBand_ =
        addOption(options, kShowNoiseBand, "showNoiseBand", settings->value(kNoiseBandKey, false).toBool(), this);
    connect(showNoiseBand_, &QAction::toggled, this, [this](bool on) { setShowNoiseBand(on); });
    keepZoom_ = addOption(options, kKeepZoom, "keepZoom", settings->value(kKeepZoomKey, false).toBool(), this);
    connect(keepZoom_, &QAction::toggled, this,
            [this](bool on) { ui::openSettings(services_.settingsFile)->setValue(kKeepZoomKey, on); });

    compareRuns_ = viewMenu(menuBar())->addAction(QString::fromLatin1(kCompareRuns));
    compareRuns_->setObjectName("compareRuns");
    compareRuns_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(compareRuns_, &QAction::triggered, this, [this] { chooseRunsToCompare(); });
}

ui::CompareWindows& MainWindow::compareWindows()
{
    if (!compareWindows_) {
        ui::CompareServices services;
        services.application = [this]() -> PlotContext& { return plotContext(); };
        services.fileDialog = services_.fileDialog;
        // The plot windows' print job: one printer setup and the same protected files for every window.
        if (services_.plotWindows != nullptr) {
            services.printJob = &services_.plotWindows->printJob();
        }
        compareWindows_ = std::make_unique<ui::CompareWindows>(std::move(services));
        compareWindows_->setNoiseBand(showNoiseBand());
    }
    return *compareWindows_;
}

void MainWindow::chooseRunsToCompare()
{
    std::vector<std::string> ids;
    for (const Run& run : runs_) {
        ids.push_back(run.id());
    }
    if (ids.empty()) {
        return;  // nothing to compare: the dialog would offer an empty list
    }
    const auto rows = ui::CompareRunsDialog::choose(ids, mainList_->currentRow(), this);
    if (!rows) {
        return;
    }
    std::vector<Run*> runs;
    for (const std::size_t row : *rows) {
        runs.push_back(runs_.at(static_cast<std::int32_t>(row)));
    }
    compareRuns(runs);
}

void MainWindow::compareRuns(const std::vector<Run*>& runs)
{
    compareWindows().open(std::vector<const Run*>(runs.begin(), runs.end()));
}

bool MainWindow::keepZoomForNewPlots() const
{
    return keepZoom_ != nullptr && keepZoom_->isChecked();
}

bool MainWindow::showNoiseBand() const
{
    return showNoiseBand_ != nullptr && showNoiseBand_->isChecked();
}

void MainWindow::setShowNoiseBand(bool on)
{
    if (showNoiseBand_->isChecked() != on) {
        showNoiseBand_->setChecked(on);  // comes back here through toggled
        return;
    }
    ui::openSettings(services_.settingsFile)->setValue(kNoiseBandKey, on);
    if (compareWindows_) {
        compareWindows_->setNoiseBand(on);
    }
    redrawPlotWindows();
}

void MainWindow::redrawPlotWindows()
{
    for (ui::PlotWindow* form : services_.plotWindows->windows()) {
        form->relayout();
    }
}

void MainWindow::runListChanged()
{
    if (!compareWindows_) {
        return;
    }
    compareWindows_->keepListed([this](const Run* run) {
        return std::any_of(runs_.begin(), runs_.end(), [run](const Run& listed) { return &listed == run; });
    });
}

}  // namespace velmarine::app
