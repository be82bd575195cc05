/*
 * Drives the real main window the way a user does. Each file command queues a path for the
 * scripted file dialog before triggering the widget that opens that dialog, then calls settle() so
 * deferred work finishes before the caller looks at results. startWithRuns builds the shared
 * starting state from a sample database written into the test's own directory.
 */
#include "MainWindowHarness.h"

#include "app/Navigation.h"
#include "database/SampleSpectra.h"
#include "model/SaveFile.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace velmarine::test {

void MainWindowHarness::startWithRuns(int rows, int runs)
{
    start();
    const std::string database = dir.file("vemdb_good.fit").string();
    std::string error;
    ASSERT_TRUE(writeSampleDatabase(database, rows, 11, error)) << error;
    openDatabase(database);
    for (int i = 0; i < runs; ++i) {
        if (i > 0) {
            form->stepBar(0)->setValue(app::kNavRest - 1);  // one dataset on
        }
        form->plotDatasetButton()->click();
        settle();
    }
    // Confirms that each Plot click added exactly one run before any test relies on the count.
    ASSERT_EQ(form->runs().count(), runs);
}

void MainWindowHarness::openDatabase(const std::string& path)
{
    Harness::openDatabase(QString::fromStdString(path));
    settle();
}

void MainWindowHarness::loadSpectra(const std::string& path)
{
    files.queue(QString::fromStdString(path));
    form->loadRunsAction()->trigger();
    settle();
}

void MainWindowHarness::saveFirstRun(const std::string& path)
{
    // Selects row 0 first so the save button acts on the first run.
    form->mainList()->setCurrentRow(0);
    files.queue(QString::fromStdString(path));
    form->saveRunButton()->click();
    settle();
}

std::string MainWindowHarness::runsText() const
{
    return saveFileText(form->runs());
}

}  // namespace velmarine::test
