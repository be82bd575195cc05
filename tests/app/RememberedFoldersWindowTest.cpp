// The main window's and the plot and compare windows' file dialogs start in the folder last used for their kind
// of file (databases; save files, loaded or saved; exports), this start and the next.

#include "support/app/MainWindowHarness.h"
#include "ui/CompareWindow.h"

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmarine::app::test {
namespace {

class RememberedFoldersWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"dbs", "runs", "exports"}) {
            ASSERT_TRUE(QDir().mkpath(folder(name)));
        }
        h.start();
    }

    QString folder(const char* name) const { return q(h.dir.file(name)); }
    QString in(const char* name, const std::string& file) const { return q(h.dir.file(name) / file); }
    static std::string offered(const Harness& harness)
    {
        return harness.files.requests.back().initialPath.toStdString();
    }

    Harness h;
};

TEST_F(RememberedFoldersWindow, EachKindStartsInItsOwnLastFolderAcrossStarts)
{
    h.openDatabase(in("dbs", "a.fit"));  // the open fails; the user was in that folder all the same
    EXPECT_EQ(offered(h), "");
    const QString db = h.makeDatabase(6, "dbs/b.fit");
    h.openDatabase(db);
    EXPECT_EQ(offered(h), (folder("dbs") + "/").toStdString());

    // Save Spectra proposes nothing before a save file is loaded or saved, and the database folder is not its.
    h.press(&MainWindow::plotDatasetButton);
    h.form->mainList()->setCurrentRow(0);
    h.files.queue(in("runs", "first.vlm"));
    h.form->saveRunAction()->trigger();
    EXPECT_EQ(offered(h), "");
    h.files.queue(in("runs", "second.vlm"));
    h.form->saveRunAction()->trigger();
    EXPECT_EQ(offered(h), in("runs", "first.vlm").toStdString());  // the last path, proposed as before

    // The next start: Load Spectra shares the save files' folder, Load Database has its own.
    Harness next([this](MainWindow::Services& services) { services.settingsFile = q(h.dir.file("settings.ini")); });
    next.start();
    next.files.queueCancel();
    next.form->loadRunsButton()->click();
    EXPECT_EQ(offered(next), (folder("runs") + "/").toStdString());
    next.files.queueCancel();
    next.form->openDatabaseButton()->click();
    EXPECT_EQ(offered(next), (folder("dbs") + "/").toStdString());

    // A folder that has gone is ignored.
    ASSERT_TRUE(QDir(folder("runs")).removeRecursively());
    next.files.queueCancel();
    next.form->loadRunsButton()->click();
    EXPECT_EQ(offered(next), "");
}

// A database or save file opened without the dialog (the command line, Recent Databases, a drop) sets the folder
// the dialog starts in, as a choice in the dialog would.
TEST_F(RememberedFoldersWindow, FilesOpenedWithoutTheDialogSetTheirKindsFolder)
{
    const QString db = h.makeDatabase(6, "dbs/b.fit");
    h.form->openDatabase(db);
    ASSERT_EQ(h.form->databaseFile(), db);
    h.files.queueCancel();
    h.form->openDatabaseButton()->click();
    EXPECT_EQ(offered(h), (folder("dbs") + "/").toStdString());

    h.form->loadSaveFile(in("runs", "missing.vlm"));
    h.files.queueCancel();
    h.form->loadRunsButton()->click();
    EXPECT_EQ(offered(h), (folder("runs") + "/").toStdString());
}

TEST_F(RememberedFoldersWindow, PlotImagesDataAndComparisonsShareTheExportFolderAndKeepTheirNames)
{
    h.openDatabase(h.makeDatabase(6));
    h.press(&MainWindow::plotDatasetButton);
    const velmarine::Run& run = *h.form->runs().at(0);
    ui::PlotWindow* window = h.windows->windowOf(run);
    ASSERT_NE(window, nullptr);

    h.files.queue(in("exports", "plot.png"));
    window->saveAction()->trigger();
    EXPECT_EQ(offered(h), run.id() + ".png");

    h.files.queue(in("exports", "data.csv"));
    window->exportAction()->trigger();
    EXPECT_EQ(offered(h), in("exports", run.id() + ".csv").toStdString());

    ui::CompareWindow* compare = h.form->compareWindows().open(std::vector<const velmarine::Run*>{&run});
    ASSERT_NE(compare, nullptr);
    h.files.queueCancel();
    compare->saveAction()->trigger();
    EXPECT_EQ(offered(h), in("exports", "compare.png").toStdString());

    // The save files' folder is not the exports'.
    h.files.queueCancel();
    h.form->loadRunsButton()->click();
    EXPECT_EQ(offered(h), "");
}

}  // namespace
}  // namespace velmarine::app::test
