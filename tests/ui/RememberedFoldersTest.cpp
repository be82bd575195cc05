// The folder each kind of file dialog starts in: the folder of the last file chosen for that kind, in front of
// the name the dialog proposes, forgotten when it no longer exists.

#include "ui/RememberedFolders.h"
#include "support/TempDir.h"
#include "support/qt/QtTestApplication.h"
#include "support/qt/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace velmarine::ui::test {
namespace {

using velmarine::test::ScriptedFileDialog;

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

TEST(StartingPath, PutsTheFolderInFrontOfARelativeProposalOnly)
{
    struct Case {
        const char* folder;
        const char* proposed;
        const char* expected;
    };
    const Case cases[] = {
        {"", "", ""},                                                   // nothing remembered: as before
        {"", "run.png", "run.png"},                                     //
        {"/data/plots", "", "/data/plots/"},                            // no proposal: the folder to start in
        {"/data/plots/", "", "/data/plots/"},                           //
        {"/", "", "/"},                                                 //
        {"/data/plots", "1 - A.png", "/data/plots/1 - A.png"},          // the proposed name is kept
        {"/data/plots", "/home/u/LastRun.vlm", "/home/u/LastRun.vlm"},  // a full path names its own folder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startingPath(c.folder, c.proposed), QString(c.expected)) << c.folder << " | " << c.proposed;
    }
}

class RememberedFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        velmarine::test::ensureQtApplication();
        ASSERT_TRUE(QDir().mkpath(q(dir.file("plots"))));
        ASSERT_TRUE(QDir().mkpath(q(dir.file("runs"))));
    }

    // Shows the wrapped dialog for `kind`, proposing `proposed`; the user chooses `answer`.
    void choose(FileKind kind, const QString& proposed, const QString& answer)
    {
        FileDialogRequest request;
        request.title = "Title";
        request.initialPath = proposed;
        request.kind = kind;
        files.queue(answer);
        FolderRememberingDialog dialog(files, FolderMemory(settings));
        ASSERT_TRUE(dialog.choose(request));
    }

    QString offered() const { return files.requests.back().initialPath; }

    velmarine::test::TempDir dir;
    QString settings = q(dir.file("settings.ini"));
    ScriptedFileDialog files;
};

TEST_F(RememberedFolders, TheNextDialogOfTheKindStartsInTheFolderOfTheLastChoice)
{
    choose(FileKind::Export, "a.png", q(dir.file("plots") / "mine.png"));
    EXPECT_EQ(offered(), "a.png");  // nothing remembered yet
    choose(FileKind::Export, "b.csv", q(dir.file("plots") / "b.csv"));
    EXPECT_EQ(offered(), q(dir.file("plots") / "b.csv"));

    // Another kind keeps its own folder; a dialog of no kind is left alone and remembers nothing.
    choose(FileKind::SaveFile, "", q(dir.file("runs") / "r.vlm"));
    EXPECT_EQ(offered(), "");
    choose(FileKind::Other, "c.png", q(dir.file("c.png")));
    EXPECT_EQ(offered(), "c.png");
    choose(FileKind::SaveFile, "", q(dir.file("runs") / "s.vlm"));
    EXPECT_EQ(offered(), q(dir.file("runs")) + "/");
    choose(FileKind::Export, "d.svg", q(dir.file("d.svg")));
    EXPECT_EQ(offered(), q(dir.file("plots") / "d.svg"));

    // Remembered in the settings file, for a later start.
    EXPECT_EQ(FolderMemory(settings).folder(FileKind::Export), q(dir.path()));
}

TEST_F(RememberedFolders, CancelRemembersNothingAndAVanishedFolderIsIgnored)
{
    FolderRememberingDialog dialog(files, FolderMemory(settings));
    FileDialogRequest request;
    request.kind = FileKind::Database;
    files.queueCancel();
    EXPECT_FALSE(dialog.choose(request));
    EXPECT_TRUE(FolderMemory(settings).folder(FileKind::Database).isEmpty());

    const QString gone = q(dir.file("gone"));
    ASSERT_TRUE(QDir().mkpath(gone));
    choose(FileKind::Database, "", gone + "/db.fit");
    EXPECT_EQ(FolderMemory(settings).folder(FileKind::Database), gone);
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_TRUE(FolderMemory(settings).folder(FileKind::Database).isEmpty());
    choose(FileKind::Database, "", q(dir.file("runs") / "db.fit"));
    EXPECT_EQ(offered(), "");
}

TEST_F(RememberedFolders, TheQtDialogOpensInTheFolderGivenWithOrWithoutAProposedName)
{
    struct Case {
        QString initialPath;
        bool save;
        QString fileName;  // what the dialog offers to save as
    };
    const QString plots = q(dir.file("plots"));
    const Case cases[] = {
        {plots + "/", false, {}},
        {plots + "/", true, {}},
        {plots + "/1 - A.png", true, "1 - A.png"},
    };
    for (const Case& c : cases) {
        QString shownIn;
        QString offered;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownIn = dialog->directory().absolutePath();
            offered = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        QtFileDialog dialog;
        FileDialogRequest request;
        request.initialPath = c.initialPath;
        request.save = c.save;
        EXPECT_FALSE(dialog.choose(request));
        EXPECT_EQ(shownIn, plots) << c.initialPath.toStdString();
        if (!c.fileName.isEmpty()) {
            EXPECT_EQ(offered, plots + "/" + c.fileName);
        }
    }
}

}  // namespace
}  // namespace velmarine::ui::test
