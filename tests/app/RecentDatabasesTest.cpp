// File > Recent Databases: the list's rules (newest first, at most eight, each file once however its path is
// spelled) and the menu over it: remembered in the settings, an entry opening its database as Load Database
// does, a file that has gone taken off the list with a message.

#include "app/RecentFiles.h"
#include "support/app/MainWindowHarness.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace velmarine::app::test {
namespace {

using ::testing::ElementsAre;

TEST(RecentFiles, NewestFirstEachFileOnceAtMostEight)
{
    velmarine::test::TempDir dir;
    const QString a = q(dir.file("a.fit"));
    const QString b = q(dir.file("b.fit"));
    QFile(a).open(QIODevice::WriteOnly);
    // The link's target exists, so the link and a's path name the same file, which is what lets
    // later adds and removes treat them as one entry.
    ASSERT_TRUE(QFile::link(a, q(dir.file("link.fit"))));

    RecentFiles recent;
    recent.add(a);
    recent.add(b);
    EXPECT_THAT(recent.paths(), ElementsAre(b, a));
    // The same files by other spellings move to the top instead of coming twice.
    recent.add(q(dir.file("sub") / ".." / "a.fit"));
    // Adding a's other spelling puts a back on top rather than listing it twice.
    EXPECT_THAT(recent.paths(), ElementsAre(a, b));
    recent.add(q(dir.file("link.fit")));
    // The link takes a's place and keeps the spelling it was added with, because it resolves to
    // a's file.
    EXPECT_THAT(recent.paths(), ElementsAre(q(dir.file("link.fit")), b));
    // Removing by a's path finds the entry stored as the link; the second call returns false
    // because nothing is left to remove.
    EXPECT_TRUE(recent.remove(a));  // the link's target
    EXPECT_FALSE(recent.remove(a));
    EXPECT_THAT(recent.paths(), ElementsAre(b));

    // These nine adds plus b make ten distinct files, so the cap of eight keeps db9 down to db2
    // and drops b and db1.
    for (int i = 1; i <= 9; ++i) {
        recent.add(q(dir.file("db" + std::to_string(i) + ".fit")));
    }
    ASSERT_EQ(recent.paths().size(), RecentFiles::kMaxRecent);
    EXPECT_EQ(recent.paths().front(), q(dir.file("db9.fit")));
    EXPECT_EQ(recent.paths().back(), q(dir.file("db2.fit")));

    // A list read back keeps its order, drops repeats and what is beyond the cap.
    QStringList stored{a, b, a};
    for (int i = 1; i <= 9; ++i) {
        stored << q(dir.file("x" + std::to_string(i) + ".fit"));
    }
    // Reading back the list a, b, a, x1 to x9 skips the repeated a and stops after eight entries:
    // a, b, x1 to x6.
    const RecentFiles read(stored);
    ASSERT_EQ(read.paths().size(), RecentFiles::kMaxRecent);
    EXPECT_EQ(read.paths().mid(0, 3), QStringList({a, b, q(dir.file("x1.fit"))}));
}

TEST(RecentFiles, ItemTextsHaveTheirKeyTheNameAndTheFolder)
{
    struct Case {
        qsizetype index;
        const char* path;
        const char* text;
    };
    // The access key is the index plus one, so 7 gives &8. Ampersands in the name and the folder
    // are doubled so the menu shows them literally instead of treating them as keys.
    const Case cases[] = {
        {0, "/data/vemdb_1.fit", "&1 vemdb_1.fit \u2014 /data"},
        {7, "/archive/2024/vemdb_1.fit", "&8 vemdb_1.fit \u2014 /archive/2024"},
        {2, "/R&D/a&b.fit", "&3 a&&b.fit \u2014 /R&&D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recentItemText(c.index, c.path), QString::fromUtf8(c.text)) << c.path;
    }
}

class RecentDatabases : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }

    // The menu's items, separators and "Clear" included.
    static QStringList texts(const MainWindow& form)
    {
        QStringList out;
        for (const QAction* item : form.recentDatabasesMenu()->actions()) {
            // Separators have no text, so "--" stands in for them to keep the list comparable with
            // ElementsAre.
            out << (item->isSeparator() ? QString("--") : item->text());
        }
        return out;
    }
    static QAction* item(const MainWindow& form, int index) { return form.recentDatabasesMenu()->actions().at(index); }

    QString entry(int index, const QString& path) const { return recentItemText(index, path); }

    Harness h;
    // This is the same settings file a second Harness is pointed at, which lets a test act as a
    // later start.
    QString settings = q(h.dir.file("settings.ini"));
};

TEST_F(RecentDatabases, TheMenuComesLastInTheFileMenuAndIsEmptyAtFirst)
{
    // The first menu-bar entry is the File menu, and its last item holds the Recent Databases
    // submenu.
    const QList<QAction*> items = h.form->menuBar()->actions().front()->menu()->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_TRUE(items.at(items.size() - 2)->isSeparator());
    EXPECT_EQ(items.back()->menu(), h.form->recentDatabasesMenu());
    EXPECT_EQ(items.back()->text(), "&Recent Databases");

    EXPECT_THAT(texts(*h.form), ElementsAre("(none)", "--", "&Clear Recent Databases"));
    EXPECT_FALSE(item(*h.form, 0)->isEnabled());
    // With an empty list, both the "(none)" placeholder and Clear are disabled.
    EXPECT_FALSE(item(*h.form, 2)->isEnabled());
}

TEST_F(RecentDatabases, OpenedDatabasesAreListedNewestFirstAndRememberedForTheNextStart)
{
    const QString one = h.makeDatabase(5, "one.fit");
    const QString two = h.makeDatabase(5, "two.fit");
    h.openDatabase(one);
    h.openDatabase(two);
    h.openDatabase(q(h.dir.file("missing.fit")));  // a failed open is not listed
    // Reopening a database that is already listed moves it to the top instead of adding it again.
    h.openDatabase(one);
    EXPECT_THAT(texts(*h.form), ElementsAre(entry(0, one), entry(1, two), "--", "&Clear Recent Databases"));
    EXPECT_EQ(item(*h.form, 0)->toolTip(), one);
    EXPECT_TRUE(item(*h.form, 3)->isEnabled());

    // This second window reads the list from the settings the first window wrote.
    Harness next([this](MainWindow::Services& services) { services.settingsFile = settings; });
    EXPECT_THAT(texts(*next.form), ElementsAre(entry(0, one), entry(1, two), "--", "&Clear Recent Databases"));

    // Index 3 is "Clear", after two entries and the separator.
    item(*h.form, 3)->trigger();
    EXPECT_THAT(texts(*h.form), ElementsAre("(none)", "--", "&Clear Recent Databases"));
    // The other window reads the settings again when its menu opens.
    emit next.form->recentDatabasesMenu()->aboutToShow();
    EXPECT_THAT(texts(*next.form), ElementsAre("(none)", "--", "&Clear Recent Databases"));
}

TEST_F(RecentDatabases, AnEntryOpensItsDatabaseAsLoadDatabaseDoes)
{
    const QString one = h.makeDatabase(5, "one.fit");
    const QString two = h.makeDatabase(7, "two.fit");
    const auto ids = h.datasetIds(one);
    h.openDatabase(one);
    h.openDatabase(two);
    // Moving away from dataset 1 lets the check below show that opening from the menu resets the
    // position.
    h.form->navigateTo(4);
    ASSERT_EQ(h.form->position(), 4);
    h.prompt.clear();

    // Index 1 is one.fit, the older of the two entries.
    item(*h.form, 1)->trigger();
    EXPECT_EQ(h.form->databaseFile(), one);
    EXPECT_EQ(h.form->windowTitle(), "Velmarine (one.fit)");
    EXPECT_EQ(h.form->position(), 1);
    // The label shows the position, a newline, then that dataset's id, which is ids.at(1).
    EXPECT_EQ(h.form->positionLabel()->text().toStdString(), "1\n" + ids.at(1));
    EXPECT_TRUE(h.prompt.shown().empty());
    settle();  // the items replaced while the chosen one was delivering its click go now
    // The database opened from the menu moves to the top of the list.
    EXPECT_THAT(texts(*h.form), ElementsAre(entry(0, one), entry(1, two), "--", "&Clear Recent Databases"));
}

TEST_F(RecentDatabases, AFileThatHasGoneIsTakenOffTheListWithAMessageAndNothingElseChanges)
{
    const QString one = h.makeDatabase(5, "one.fit");
    const QString two = h.makeDatabase(5, "two.fit");
    h.openDatabase(one);
    h.openDatabase(two);
    // The second entry now points to a file that is gone.
    ASSERT_TRUE(QFile::remove(one));
    const QString title = h.form->windowTitle();
    const int position = h.form->position();
    h.prompt.clear();

    item(*h.form, 1)->trigger();
    ASSERT_EQ(h.prompt.shown().size(), 1U);
    EXPECT_EQ(h.prompt.shown()[0].text, "This database no longer exists:\n" + one.toStdString() +
                                            "\n\nIt has been removed from the recent databases.");
    EXPECT_EQ(h.prompt.shown()[0].icon, Icon::Exclamation);
    // Only the missing file's entry is removed; two.fit stays loaded, with the same title,
    // position and navigation as before.
    EXPECT_THAT(texts(*h.form), ElementsAre(entry(0, two), "--", "&Clear Recent Databases"));
    EXPECT_EQ(h.form->databaseFile(), two);
    EXPECT_EQ(h.form->windowTitle(), title);
    EXPECT_EQ(h.form->position(), position);
    EXPECT_TRUE(h.form->navigationBox()->isEnabled());
}

}  // namespace
}  // namespace velmarine::app::test
