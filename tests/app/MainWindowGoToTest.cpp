// Go to Dataset from the main window: the File menu item after the existing ones with its application-wide
// Ctrl+G, enabled only while a database is open, and each go-to ending in the spin bars' navigation step (the
// position label with the identifier, the bars at rest).

#include "app/Navigation.h"
#include "database/DatabaseWriter.h"
#include "database/DatasetRow.h"
#include "database/SampleSpectra.h"
#include "support/app/MainWindowHarness.h"
#include "ui/GoToDatasetDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace velmarine::app::test {
namespace {

using ::testing::ElementsAre;

// A sample database whose rows in `repeats` take the identifier of row `original`.
QString databaseWithRepeatedId(Harness& h, int rows, int original, const std::set<int>& repeats)
{
    const std::string path = h.dir.file("repeats.fit").string();
    SampleSpectra sample(3);
    DatabaseHeader header;
    header.rows = rows;
    header.calibration = sample.calibration();
    DatabaseWriter writer;
    EXPECT_TRUE(writer.open(path, databaseHeader(header))) << writer.error();
    std::array<float, kValuesPerRow> values{};
    std::array<float, 2> id{};
    for (int r = 1; r <= rows; ++r) {
        sample.row(r, values);
        if (r == original) {
            id = {values[0], values[1]};
        }
        if (repeats.contains(r)) {
            values[0] = id[0];
            values[1] = id[1];
        }
        EXPECT_TRUE(writer.writeRow(values)) << writer.error();
    }
    EXPECT_TRUE(writer.finish()) << writer.error();
    return QString::fromStdString(path);
}

class MainWindowGoTo : public ::testing::Test {
protected:
    // Opens the dialog through the menu item and asks it for `text` as a position or an identifier; waits
    // until a search it started has ended.
    ui::GoToDatasetDialog& goTo(const QString& text, bool identifier)
    {
        h.form->goToDatasetAction()->trigger();
        ui::GoToDatasetDialog* dialog = h.form->goToDatasetDialog();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        (identifier ? dialog->identifierChoice() : dialog->positionChoice())->setChecked(true);
        dialog->field()->setText(text);
        dialog->goButton()->click();
        settleUntil([dialog] { return !dialog->searching(); }, "the identifier search to end");
        return *dialog;
    }

    // The window shows dataset `position` as the bars' step leaves it.
    void expectShown(int position, const std::string& id)
    {
        EXPECT_EQ(h.form->position(), position);
        EXPECT_EQ(h.form->positionLabel()->text().toStdString(), std::to_string(position) + "\n" + id);
        for (int bar = 0; bar < kNavBars; ++bar) {
            EXPECT_EQ(h.form->stepBar(bar)->value(), kNavRest) << bar;
        }
    }

    Harness h;
};

TEST_F(MainWindowGoTo, TheItemFollowsTheExistingFileItemsWithCtrlGAndOnlyWhileADatabaseIsOpen)
{
    h.start();
    const QMenu* file = h.form->menuBar()->actions().front()->menu();
    const QList<QAction*> items = file->actions();
    // Right after the existing items (the recent databases follow it).
    const qsizetype exit = items.indexOf(h.form->exitAction());
    ASSERT_GE(exit, 0);
    ASSERT_GE(items.size(), exit + 3);
    EXPECT_EQ(items.at(exit), h.form->exitAction());
    EXPECT_TRUE(items.at(exit + 1)->isSeparator());
    QAction* item = items.at(exit + 2);
    EXPECT_EQ(item, h.form->goToDatasetAction());
    EXPECT_EQ(item->text(), "&Go to Dataset...");
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+G"));
    EXPECT_EQ(item->shortcutContext(), Qt::ApplicationShortcut);

    EXPECT_FALSE(item->isEnabled());
    h.openDatabase(h.makeDatabase(10));
    EXPECT_TRUE(item->isEnabled());
    h.prompt.clear();
    h.openDatabase(q(h.dir.file("missing.fit")));
    EXPECT_EQ(h.prompt.texts().size(), 1U);
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(MainWindowGoTo, CtrlGOpensTheDialogWithPositionChosenFirst)
{
    h.start();
    h.openDatabase(h.makeDatabase(10));
    h.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(h.form));
    QTest::keyClick(h.form, Qt::Key_G, Qt::ControlModifier);
    ui::GoToDatasetDialog* dialog = h.form->goToDatasetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(dialog->positionChoice()->isChecked());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindowGoTo, APositionJumpsThroughTheNavigationStepAndBadInputMovesNothing)
{
    h.start();
    const QString db = h.makeDatabase(10);
    const auto ids = h.datasetIds(db);
    h.openDatabase(db);

    ui::GoToDatasetDialog& dialog = goTo("7", false);
    EXPECT_FALSE(dialog.isVisible());
    expectShown(7, ids[7]);

    for (const char* bad : {"11", "0", "seven", ""}) {
        goTo(bad, false);
        EXPECT_TRUE(dialog.isVisible()) << bad;
        EXPECT_TRUE(dialog.message()->isVisibleTo(&dialog)) << bad;
        expectShown(7, ids[7]);
        dialog.reject();
    }
    // The bars go on from where the dialog left the navigation.
    h.form->stepBar(0)->setValue(kNavRest - 1);
    expectShown(8, ids[8]);
}

TEST_F(MainWindowGoTo, AnIdentifierShowsItsDatasetAndOneNoDatasetHasSaysSo)
{
    h.start();
    const QString db = h.makeDatabase(2500);
    const auto ids = h.datasetIds(db);
    h.openDatabase(db);

    ui::GoToDatasetDialog& dialog = goTo(QString::fromStdString(ids[2345]), true);
    EXPECT_FALSE(dialog.isVisible());
    expectShown(2345, ids[2345]);

    goTo("-1", true);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.message()->text(), "No dataset has the identifier -1.");
    EXPECT_FALSE(dialog.matches()->isVisibleTo(&dialog));
    expectShown(2345, ids[2345]);
    // The choice is remembered: the next opening searches identifiers again.
    dialog.reject();
    h.form->goToDatasetAction()->trigger();
    EXPECT_TRUE(dialog.identifierChoice()->isChecked());
}

TEST_F(MainWindowGoTo, SeveralMatchesShowTheFirstAndTheUserPicksAnother)
{
    h.start();
    const QString db = databaseWithRepeatedId(h, 1500, 4, {9, 1203});
    const auto ids = h.datasetIds(db);
    ASSERT_EQ(ids[1203], ids[4]);
    h.openDatabase(db);

    ui::GoToDatasetDialog& dialog = goTo(QString::fromStdString(ids[4]), true);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.message()->text(), "3 datasets have this identifier: 4, 9, 1203");
    expectShown(4, ids[4]);
    QListWidget* list = dialog.matches();
    ASSERT_EQ(list->count(), 3);
    emit list->itemActivated(list->item(2));
    expectShown(1203, ids[1203]);
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace velmarine::app::test
