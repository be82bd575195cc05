// Files dropped on the main window: one database opens as Load Database opens it, one save file loads its runs
// as Load Spectra does; anything else is explained and changes nothing.

#include "app/DropRules.h"
#include "model/SaveFile.h"
#include "support/app/MainWindowHarness.h"
#include "ui/GoToDatasetDialog.h"

#include <QAction>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>

namespace velmarine::app::test {
namespace {

using Action = DropDecision::Action;

// Turns local paths into file URLs, as a drag from a file manager carries them.
QList<QUrl> urlsOf(const QStringList& paths)
{
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    return urls;
}

TEST(DropRules, OneDatabaseOrOneSaveFileIsOpenedAnythingElseExplained)
{
    velmarine::test::TempDir dir;
    // The folder has a database extension, so its refusal must come from it being a folder, not
    // from its name.
    const QString folder = q(dir.file("folder.fit"));  // a folder, whatever its name
    ASSERT_TRUE(QDir().mkpath(folder));
    // Only the folder is created on disk, so the open cases are decided from the file name alone.
    auto local = [&dir](const char* name) { return QUrl::fromLocalFile(q(dir.file(name))); };
    struct Case {
        QList<QUrl> urls;
        Action action;
        QString path;     // the file acted on
        QString because;  // the first line of the explanation
    };
    // Extensions match in any case ("VEMDB.FIT", "Runs.Vlm"), but only exactly (".fits" is
    // refused). For Explain cases the path stays empty and only the first line of the message is
    // compared.
    const Case cases[] = {
        {{local("vemdb.fit")}, Action::OpenDatabase, q(dir.file("vemdb.fit")), {}},
        {{local("VEMDB.FIT")}, Action::OpenDatabase, q(dir.file("VEMDB.FIT")), {}},
        {{local("runs.vlm")}, Action::LoadSaveFile, q(dir.file("runs.vlm")), {}},
        {{local("Runs.Vlm")}, Action::LoadSaveFile, q(dir.file("Runs.Vlm")), {}},
        {{local("a.fit"), local("b.fit")},
         Action::Explain,
         {},
         "2 files were dropped; only one can be opened at a time."},
        {{}, Action::Explain, {}, "Nothing was dropped that can be opened."},
        {{QUrl::fromLocalFile(folder)}, Action::Explain, {}, "A folder cannot be opened:"},
        {{QUrl("https://example.org/vemdb.fit")}, Action::Explain, {}, "Only files on this computer can be opened:"},
        {{local("notes.txt")}, Action::Explain, {}, "This is neither a database nor a save file:"},
        {{local("vemdb.fits")}, Action::Explain, {}, "This is neither a database nor a save file:"},
    };
    for (const Case& c : cases) {
        const DropDecision drop = decideDrop(c.urls);
        // Labels any failure with the URL; the empty case has no URL to show.
        const QString name = c.urls.isEmpty() ? QString("(none)") : c.urls.front().toString();
        EXPECT_EQ(drop.action, c.action) << name.toStdString();
        EXPECT_EQ(drop.path, c.path) << name.toStdString();
        if (c.action == Action::Explain) {
            // section('\n', 0, 0) keeps the text before the first newline.
            EXPECT_EQ(drop.message.section('\n', 0, 0), c.because) << name.toStdString();
            // Every explanation ends with the same instruction, whatever went wrong.
            EXPECT_TRUE(drop.message.endsWith("Drop one database (*.fit) or one save file (*.vlm) to open it."));
        }
    }
}

class DroppedFiles : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }

    // Drags `paths` over the window and drops them, as the window system delivers it; whether the drag was taken.
    bool drop(const QStringList& paths)
    {
        QMimeData data;
        data.setUrls(urlsOf(paths));
        const QPoint at = h.form->rect().center();
        // The window must accept the enter event first; a real window system sends no drop after a
        // refused drag, so none is sent here either.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h.form, &enter);
        if (!enter.isAccepted()) {
            return false;
        }
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(h.form, &dropped);
        settle();
        // An explained drop also counts as accepted, because the window handled it by showing a
        // message.
        return dropped.isAccepted();
    }

    Harness h;
};

TEST_F(DroppedFiles, ADatabaseOpensAsLoadDatabaseOpensIt)
{
    // An upper-case extension still opens, and the title shows the name as typed.
    const QString db = h.makeDatabase(6, "Dropped.FIT");
    const auto ids = h.datasetIds(db);
    EXPECT_TRUE(drop({db}));
    EXPECT_EQ(h.form->databaseFile(), db);
    EXPECT_EQ(h.form->windowTitle(), "Velmarine (Dropped.FIT)");
    EXPECT_TRUE(h.form->navigationBox()->isEnabled());
    // The label shows the position, a newline, then the id that ids.at(1) holds for position 1.
    EXPECT_EQ(h.form->positionLabel()->text().toStdString(), "1\n" + ids.at(1));
    EXPECT_TRUE(h.prompt.shown().empty());
    // No file dialog was requested: the drop took the path directly.
    EXPECT_TRUE(h.files.requests.empty());  // no dialog asked
}

TEST_F(DroppedFiles, ASaveFileLoadsItsRunsAsLoadSpectraDoes)
{
    h.openDatabase(h.makeDatabase(6));
    h.press(&MainWindow::plotDatasetButton);
    ASSERT_EQ(h.form->runs().count(), 1);
    const std::string id = h.form->runs().at(0)->id();
    const QString saved = q(h.dir.file("one run.vlm"));
    // Saves the only run so it can be removed and then loaded back from the file.
    ASSERT_TRUE(saveRunFile(*h.form->runs().at(0), saved.toStdString()).ok);
    // With the run gone, the run that appears after the drop can only have come from the dropped
    // file.
    h.form->removeRun(h.form->runs().at(0));
    settle();
    ASSERT_EQ(h.form->runs().count(), 0);

    EXPECT_TRUE(drop({saved}));
    ASSERT_EQ(h.form->runs().count(), 1);
    EXPECT_EQ(h.form->runs().at(0)->id(), id);
    // A run loaded from a file counts as saved.
    EXPECT_TRUE(h.form->runs().at(0)->saved);
    EXPECT_EQ(h.listLines(), std::vector<std::string>{id});
    // The save label now names the dropped file.
    EXPECT_EQ(h.form->saveLabel()->text(), saved);
    EXPECT_TRUE(h.prompt.shown().empty());
}

TEST_F(DroppedFiles, AnythingElseIsExplainedAndChangesNothing)
{
    const QString db = h.makeDatabase(6);
    h.openDatabase(db);
    const QString other = h.makeDatabase(6, "other.fit");
    const QString text = q(h.dir.file("notes.txt"));
    // Creates an empty text file; the temporary QFile closes it at the end of the statement.
    QFile(text).open(QIODevice::WriteOnly);
    const QString title = h.form->windowTitle();
    // Moves away from the first position, so a drop that reopened the database would show up as a
    // changed position.
    h.form->navigateTo(3);
    h.prompt.clear();

    // Two files at once, a file that is neither kind, and a folder, each to be explained.
    for (const QStringList& paths : {QStringList{other, db}, QStringList{text}, QStringList{q(h.dir.path())}}) {
        EXPECT_TRUE(drop(paths)) << paths.join(", ").toStdString();
        // Each drop shows exactly one message, cleared before the next case.
        ASSERT_EQ(h.prompt.shown().size(), 1U) << paths.join(", ").toStdString();
        EXPECT_EQ(h.prompt.shown()[0].icon, Icon::Exclamation);
        // The message shown is the one decideDrop gives for the same URLs.
        EXPECT_EQ(h.prompt.shown()[0].text, decideDrop(urlsOf(paths)).message.toStdString());
        h.prompt.clear();
        EXPECT_EQ(h.form->databaseFile(), db);
        EXPECT_EQ(h.form->windowTitle(), title);
        EXPECT_EQ(h.form->position(), 3);
        EXPECT_EQ(h.form->runs().count(), 0);
    }
}

TEST_F(DroppedFiles, NothingHappensWhileADialogWaitsForTheUserAsWithTheFileButtons)
{
    const QString db = h.makeDatabase(6);
    h.openDatabase(db);
    const QString other = h.makeDatabase(6, "other.fit");
    h.prompt.clear();
    h.form->goToDatasetAction()->trigger();  // an application-modal dialog, open until the user closes it
    ASSERT_TRUE(h.form->goToDatasetDialog()->isVisible());

    // Both drops are ignored while the dialog is open, so their results are not checked; even the
    // two-file drop shows no message.
    drop({other});
    drop({other, db});
    EXPECT_EQ(h.form->databaseFile(), db);
    EXPECT_TRUE(h.prompt.shown().empty());

    // Once the dialog closes, drops are handled again and the other database opens.
    h.form->goToDatasetDialog()->reject();
    drop({other});
    EXPECT_EQ(h.form->databaseFile(), other);
}

}  // namespace
}  // namespace velmarine::app::test
