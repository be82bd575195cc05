#include "MainWindowHarness.h"

#include "support/qt/QtTestApplication.h"

#include "app/Navigation.h"
#include "database/SampleSpectra.h"
#include "model/SaveFile.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace velmarine::test {

MainWindowHarness::MainWindowHarness()
{
    ensureQtApplication();
    ui::PlotFormServices plotServices;
    plotServices.application = [this]() -> PlotApplication& { return form->plotApplication(); };
    plotServices.removeRun = [this](Run& run) { form->mainformSDDeleteWithSaveCheck(&run); };
    plotServices.placeBeside([this]() -> const QWidget* { return form.get(); });
    plotServices.fileDialog = &files;
    windows = std::make_unique<ui::PlotWindowRegistry>(std::move(plotServices));
    app::MainWindowServices services;
    services.prompt = &prompt;
    services.fileDialog = &files;
    services.autosaveNotice = &notice;
    services.plotWindows = windows.get();
    services.currentDir = QString::fromStdString(dir.path().string());
    services.fallbackDir = QString::fromStdString((dir.path() / "appdata").string());
    services.settingsFile = QString::fromStdString((dir.path() / "settings.ini").string());
    services.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); };
    form = std::make_unique<app::MainWindow>(services);
}

MainWindowHarness::~MainWindowHarness()
{
    form.reset();
    settle();
}

void MainWindowHarness::startWithRuns(int rows, int runs)
{
    form->startUp({0, 0, 19200, 14400});
    form->show();
    settle();
    const std::string database = dir.file("vemdb_good.fit").string();
    std::string error;
    ASSERT_TRUE(writeSampleDatabase(database, rows, 11, error)) << error;
    openDatabase(database);
    for (int i = 0; i < runs; ++i) {
        if (i > 0) {
            form->stepBar(0)->setValue(app::kNavRest - 1);  // one dataset on
        }
        form->mainButton(app::MainWindow::PlotDataButton)->click();
        settle();
    }
    ASSERT_EQ(form->runs().count(), runs);
}

void MainWindowHarness::openDatabase(const std::string& path)
{
    files.queue(QString::fromStdString(path));
    form->mnuFileLoadSave(app::MainWindow::LoadDatabase)->click();
    settle();
}

void MainWindowHarness::loadSpectra(const std::string& path)
{
    files.queue(QString::fromStdString(path));
    form->fileSub(1)->trigger();
    settle();
}

void MainWindowHarness::saveFirstRun(const std::string& path)
{
    form->mainList()->setCurrentRow(0);
    files.queue(QString::fromStdString(path));
    form->mnuFileLoadSave(app::MainWindow::SaveDataset)->click();
    settle();
}

std::vector<std::string> MainWindowHarness::listLines() const
{
    std::vector<std::string> lines;
    for (int i = 0; i < form->mainList()->count(); ++i) {
        lines.push_back(form->mainList()->item(i)->text().toStdString());
    }
    return lines;
}

std::string MainWindowHarness::runsText() const
{
    return saveFileText(form->runs());
}

}  // namespace velmarine::test
