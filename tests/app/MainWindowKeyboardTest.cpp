// The main window's keys, the Dataset and Help menus and the spin bars' tool tips, driven by key presses.

#include "app/Shortcuts.h"
#include "core/Version.h"
#include "support/app/MainWindowHarness.h"
#include "support/app/TenDatasets.h"
#include "ui/HelpDialogs.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace velmarine::app::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the main window through real key presses on the offscreen platform, mostly through the
// `Keyboard` fixture: it builds on `TenDatasets` and makes the main window active before each
// test. The helpers find menus and items by their exact text, including the `&` mnemonic. `press`
// sends one key combination and then settles, so plots, removals and dialogs have taken effect
// before a test checks them. The tests cover stepping and clamping, plotting, the run list's
// Return and Delete keys, and disabled items with no database. They also check that no key is
// bound twice and that the Keyboard Shortcuts dialog lists every bound key.
QMenu* menuNamed(MainWindow& form, const QString& title)
{
    for (QAction* action : form.menuBar()->actions()) {
        if (action->menu() != nullptr && action->text() == title) {
            return action->menu();
        }
    }
    return nullptr;
}

// The text must match exactly, `&` included. The result is null when no item matches, and the
// tests that call `trigger()` on it directly rely on the item existing.
QAction* itemNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// A menu's items without its separators.
std::vector<QAction*> commandItems(QMenu* menu)
{
    std::vector<QAction*> items;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            items.push_back(action);
        }
    }
    return items;
}

QStringList menuTitles(MainWindow& form)
{
    QStringList titles;
    for (QAction* action : form.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

// Returns the first visible top-level widget of type `Dialog`, or null. Hidden dialogs of that
// type are skipped, so one closed earlier is not found again.
template <class Dialog> Dialog* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<Dialog*>(widget); dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Only `key[0]` is sent, so each string must name a single combination. For example,
// "Ctrl+Shift+Left" becomes `Key_Left` with Control and Shift held.
void press(QWidget* target, const char* keys)
{
    const QKeySequence key = QKeySequence::fromString(QString::fromLatin1(keys), QKeySequence::PortableText);
    QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
    settle();
}

class Keyboard : public TenDatasets {
protected:
    // Application-wide shortcuts fire only while a window of the application is active, so every
    // test starts with the main window active.
    void SetUp() override
    {
        TenDatasets::SetUp();
        activate(h.form);
    }

    static void activate(QWidget* window)
    {
        window->activateWindow();
        // An `ASSERT` failure here records the failure but returns only from this helper, not from
        // the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

// One key pressed at dataset `from`, and the dataset it must end on.
struct KeyStep {
    const char* keys;
    int from;
    int to;
};

// Each key from the middle, and at the end it moves towards: the database clamps, as for the bars.
TEST_F(Keyboard, EachKeyStepsAndClampsAsTheBarsDo)
{
    // Each key is tried from the middle and from the end it moves towards. For example,
    // Ctrl+Shift+Left from 9 would reach -1 and clamps to 1, and Ctrl+PgDown from 2 clamps to 10,
    // the last of ten datasets.
    const KeyStep steps[] = {
        {"Ctrl+Right", 4, 5},        {"Ctrl+Right", 10, 10},       {"Ctrl+Left", 4, 3},       {"Ctrl+Left", 1, 1},
        {"Ctrl+Shift+Right", 4, 10}, {"Ctrl+Shift+Right", 10, 10}, {"Ctrl+Shift+Left", 9, 1}, {"Ctrl+Shift+Left", 1, 1},
        {"Ctrl+PgDown", 2, 10},      {"Ctrl+PgUp", 9, 1},          {"Ctrl+Home", 7, 1},       {"Ctrl+Home", 1, 1},
        {"Ctrl+End", 3, 10},         {"Ctrl+End", 10, 10},
    };
    for (const KeyStep& step : steps) {
        // The start is set directly, so a failure points at the key under test rather than at
        // earlier steps.
        h.form->navigateTo(step.from);
        ASSERT_EQ(h.form->position(), step.from);
        // The key goes to the run list, not the window: the shortcuts are application-wide, so the
        // focused widget does not matter.
        press(h.form->mainList(), step.keys);
        EXPECT_EQ(h.form->position(), step.to) << step.keys << " from " << step.from;
        EXPECT_EQ(shown(), at(step.to)) << step.keys << " from " << step.from;
        // Whatever the key moved, all five spin bars must read 10 afterwards.
        for (int bar = 0; bar < 5; ++bar) {
            EXPECT_EQ(h.form->stepBar(bar)->value(), 10) << step.keys;
        }
    }
    // Stepping must neither raise a message box nor plot anything.
    EXPECT_THAT(h.prompt.texts(), IsEmpty());
    EXPECT_THAT(h.listLines(), IsEmpty());
}

TEST_F(Keyboard, PlotKeysPlotTheDatasetShown)
{
    // This moves to dataset 2, so the two plot keys that follow each add a run of dataset 2,
    // numbered 1 and 2.
    press(h.form, "Ctrl+Right");
    press(h.form, "Ctrl+Return");
    press(h.form, "F5");
    EXPECT_THAT(h.listLines(), ElementsAre("1 - " + ids[2], "2 - " + ids[2]));
    EXPECT_THAT(h.prompt.texts(), IsEmpty());
}

TEST_F(Keyboard, KeysWorkWhileAPlotWindowIsActive)
{
    // Run 1 is dataset 1, plotted before any key moves the navigation; its window then becomes the
    // active one.
    h.press(&MainWindow::plotDatasetButton);
    settle();
    const velmarine::Run* run = h.form->runs().at(0);
    ASSERT_NE(run, nullptr);
    QWidget* plot = h.windows->windowOf(*run);
    ASSERT_NE(plot, nullptr);
    activate(plot);

    // The keys are sent to the plot window, yet they must still move the main window's navigation
    // and plot dataset 10 as run 2.
    press(plot, "Ctrl+End");
    EXPECT_EQ(shown(), at(10));
    press(plot, "F5");
    EXPECT_THAT(h.listLines(), ElementsAre("1 - " + ids[1], "2 - " + ids[10]));
}

TEST_F(Keyboard, MenusComeAfterTheOthersAndShowTheirKeys)
{
    EXPECT_THAT(menuTitles(*h.form), ElementsAre("&File", "&Options", "&View", "&Dataset", "&Help"));
    QMenu* dataset = menuNamed(*h.form, "&Dataset");
    ASSERT_NE(dataset, nullptr);
    QStringList items;
    for (QAction* action : dataset->actions()) {
        // A separator is written as "--", and every other item as its text and its primary
        // shortcut.
        items << (action->isSeparator() ? QString("--") : action->text() + " " + action->shortcut().toString());
        if (!action->isSeparator()) {
            EXPECT_EQ(action->shortcutContext(), Qt::ApplicationShortcut) << action->text().toStdString();
        }
    }
    EXPECT_THAT(items,
                ElementsAre("&Next Dataset Ctrl+Right", "P&revious Dataset Ctrl+Left", "Forward 10 Ctrl+Shift+Right",
                            "Back 10 Ctrl+Shift+Left", "Forward 1000 Ctrl+PgDown", "Back 1000 Ctrl+PgUp",
                            "&First Dataset Ctrl+Home", "&Last Dataset Ctrl+End", "--", "&Plot Dataset Ctrl+Return"));
    // `shortcut()` returns only the first sequence, so F5 appears only in `shortcuts()`.
    EXPECT_THAT(itemNamed(dataset, "&Plot Dataset")->shortcuts(),
                ElementsAre(QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::Key_F5)));
    EXPECT_EQ(h.form->openDatabaseAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(h.form->exitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(Keyboard, LoadAndExitKeys)
{
    // The file dialog is answered with cancel, so the open database stays open.
    h.files.queueCancel();
    press(h.form, "Ctrl+O");
    ASSERT_EQ(h.files.requests.size(), 2u);  // the harness's own open, then this one
    EXPECT_EQ(h.files.requests.back().title, "Select Database");

    // Ctrl+Q is expected to hide the main window.
    press(h.form, "Ctrl+Q");
    EXPECT_FALSE(h.form->isVisible());
}

// Return on the run list does what a double click does, Delete what "Remove Dataset" does; with no line
// selected both do nothing.
TEST_F(Keyboard, RunListKeysShowAndRemoveTheSelectedRun)
{
    press(h.form, "Ctrl+Return");
    press(h.form, "Ctrl+Right");
    press(h.form, "Ctrl+Return");
    ASSERT_THAT(h.listLines(), ElementsAre("1 - " + ids[1], "2 - " + ids[2]));
    QWidget* first = h.windows->windowOf(*h.form->runs().at(0));
    ASSERT_NE(first, nullptr);
    // The first plot window is hidden and the selection cleared, so Return and Del with no
    // selected line can be seen to do nothing.
    first->hide();
    activate(h.form);
    QListWidget* list = h.form->mainList();
    list->setFocus();
    list->clearSelection();

    press(list, "Return");
    press(list, "Del");
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(h.listLines().size(), 2u);

    list->setCurrentRow(0);
    ASSERT_EQ(h.form->selectedLine(), 0);
    press(list, "Return");
    EXPECT_TRUE(first->isVisible());
    first->hide();
    activate(h.form);
    list->setFocus();
    press(list, "Enter");
    EXPECT_TRUE(first->isVisible());
    activate(h.form);
    list->setFocus();
    press(list, "Del");
    EXPECT_THAT(h.listLines(), ElementsAre("2 - " + ids[2]));
    EXPECT_THAT(h.prompt.texts(), IsEmpty());
}

TEST_F(Keyboard, SpinBarsSayTheirStep)
{
    // Bar n steps 10^n datasets, from 1 for bar 0 to 10000 for bar 4.
    const char* tips[] = {"Step 1 dataset", "Step 10 datasets", "Step 100 datasets", "Step 1000 datasets",
                          "Step 10000 datasets"};
    for (int bar = 0; bar < 5; ++bar) {
        EXPECT_EQ(h.form->stepBar(bar)->toolTip().toStdString(), tips[bar]) << bar;
    }
}

TEST(KeyboardWithoutDatabase, ItemsAreDisabledAndKeysDoNothing)
{
    Harness h;
    h.start();
    QMenu* dataset = menuNamed(*h.form, "&Dataset");
    ASSERT_NE(dataset, nullptr);
    const auto items = commandItems(dataset);
    // Nine commands: the eight navigation items and Plot Dataset.
    ASSERT_EQ(items.size(), 9u);
    for (QAction* action : items) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    h.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.form));
    press(h.form, "Ctrl+Right");
    press(h.form, "F5");
    // With no database, position 0 is where the window starts, and no key changes it.
    EXPECT_EQ(h.form->position(), 0);
    EXPECT_THAT(h.listLines(), IsEmpty());
    EXPECT_THAT(h.prompt.texts(), IsEmpty());

    // Opening a database enables them; a database that fails to open disables them again.
    h.openDatabase(h.makeDatabase(3));
    for (QAction* action : items) {
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    }
    // The missing file makes the scripted prompt answer one message box. The prompt is cleared
    // afterwards so the recorded text does not linger.
    h.openDatabase(q(h.dir.file("missing.fit")));
    h.prompt.clear();
    for (QAction* action : items) {
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
}

// The main window's keys reach every window: one used twice, or again by the plot window, would be ambiguous
// and do nothing.
TEST(KeyTable, EveryKeyParsesAndNoneIsUsedTwice)
{
    std::vector<QKeySequence> seen;
    auto take = [&seen](const char* keys) {
        // `listFromString` splits on "; ", so one entry can yield several sequences. Each must be
        // non-empty and must not have been seen in any of the four tables.
        const auto list = QKeySequence::listFromString(QString::fromLatin1(keys), QKeySequence::PortableText);
        ASSERT_FALSE(list.isEmpty()) << keys;
        for (const QKeySequence& key : list) {
            EXPECT_FALSE(key.isEmpty()) << keys;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0) << keys;
            seen.push_back(key);
        }
    };
    for (const MainKey& key : kMainKeys) {
        take(key.keys);
    }
    for (const KeyLine& line : kViewMenuKeys) {
        take(line.keys);
    }
    for (const KeyLine& line : kPlotWindowKeys) {
        take(line.keys);
    }
    for (const KeyLine& line : kRunListKeys) {
        take(line.keys);
    }
}

// Every key the windows set appears in the Keyboard Shortcuts dialog, so the list cannot fall behind.
TEST_F(Keyboard, ShortcutsDialogListsEveryKeyOfBothWindows)
{
    h.press(&MainWindow::plotDatasetButton);
    settle();
    QWidget* plot = h.windows->windowOf(*h.form->runs().at(0));
    ASSERT_NE(plot, nullptr);

    itemNamed(menuNamed(*h.form, "&Help"), "&Keyboard Shortcuts")->trigger();
    settle();
    auto* dialog = openDialog<ui::KeyboardShortcutsDialog>();
    ASSERT_NE(dialog, nullptr);
    QStringList listed;
    // The iterator walks every item of the tree, child lines included, and collects their first
    // column.
    for (QTreeWidgetItemIterator it(dialog->list()); *it != nullptr; ++it) {
        listed << (*it)->text(0);
    }
    auto expectListed = [&](const QList<QAction*>& actions, const char* where) {
        for (QAction* action : actions) {
            for (const QKeySequence& key : action->shortcuts()) {
                // `filter` matches substrings, so a key counts when it appears anywhere in a
                // listed line. The key is compared in its native text form.
                EXPECT_TRUE(listed.filter(key.toString(QKeySequence::NativeText)).size() > 0)
                    << where << ": " << key.toString().toStdString();
            }
        }
    };
    // `findChildren` collects every action under the main window, including those held by its
    // menus.
    expectListed(h.form->findChildren<QAction*>(), "main window");
    expectListed(plot->actions(), "plot window");
    expectListed(h.form->mainList()->actions(), "run list");
    // These entries have no `QAction` behind them (mouse gestures, drops and the window's other
    // keys), so they are checked by their exact line text.
    for (const char* keys : {"Ctrl+G", "Ctrl+C", "Ctrl+E", "Left drag", "Right click", "Shift + right click",
                             "Drop a .fit file", "Drop a .vlm file"}) {
        EXPECT_TRUE(listed.contains(keys)) << keys;
    }
    // It fits on the screen.
    EXPECT_TRUE(dialog->screen()->availableGeometry().size().expandedTo(dialog->size()) ==
                dialog->screen()->availableGeometry().size());
    dialog->close();
}

TEST_F(Keyboard, AboutShowsVersionLicenceAndAutosaveFile)
{
    itemNamed(menuNamed(*h.form, "&Help"), "&About Velmarine")->trigger();
    settle();
    auto* dialog = openDialog<ui::AboutDialog>();
    ASSERT_NE(dialog, nullptr);
    const auto* text = dialog->findChild<QLabel*>("aboutText");
    ASSERT_NE(text, nullptr);
    const QString shown = text->text();
    // `kVersion` is converted with an explicit length, so the conversion does not depend on a
    // terminating null.
    EXPECT_TRUE(shown.contains(QString::fromUtf8(kVersion.data(), static_cast<qsizetype>(kVersion.size()))));
    EXPECT_TRUE(shown.contains(QString("Qt ") + qVersion()));
    EXPECT_TRUE(shown.contains("All rights reserved."));
    // An empty path would make `contains` pass trivially, so the path is checked to be non-empty
    // first.
    ASSERT_FALSE(h.form->autosaveFile().isEmpty());
    EXPECT_TRUE(shown.contains(h.form->autosaveFile())) << shown.toStdString();
    dialog->close();
}

}  // namespace
}  // namespace velmarine::app::test
