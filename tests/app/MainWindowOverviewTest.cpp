// The main window's hooks of the database overview: the View menu after the existing ones, the overview of the
// open database, and a click or double click in it moving the navigation or plotting, as the spin bars and
// "<--Plot Data" do.

#include "support/app/MainWindowHarness.h"
#include "ui/OverviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace velmarine::app::test {
namespace {

using ::testing::ElementsAre;

// Checks where the main window puts the Database Overview item and how it responds with no
// database. It then checks that a click in the overview moves the navigation and that a double
// click plots the dataset under the pointer. Mouse events are sent straight to the overview's view
// with `sendEvent`, so they take effect synchronously. A scan has to finish (`waitUntilScanned`)
// before `datasetAt` and `complete()` are used, giving up after 60 seconds.
bool waitUntilScanned(const ui::OverviewWindow& window)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (window.scanning()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        // Pending events are processed in slices of up to 10 ms while the scan runs, so the window
        // can take in its results and leave `scanning()`.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A left button event at a point of a widget, as the window system delivers it.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& at)
{
    // Press and double-click events report the left button as held; a release reports no buttons
    // held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, {});
    QApplication::sendEvent(widget, &event);
}

void click(QWidget* widget, const QPoint& at)
{
    sendMouse(widget, QEvent::MouseButtonPress, at);
    sendMouse(widget, QEvent::MouseButtonRelease, at);
}

void doubleClick(QWidget* widget, const QPoint& at)
{
    // The sequence Qt delivers for a double click: press, release, double click, release.
    click(widget, at);
    sendMouse(widget, QEvent::MouseButtonDblClick, at);
    sendMouse(widget, QEvent::MouseButtonRelease, at);
}

TEST(MainWindowOverview, TheViewMenuComesAfterTheExistingMenusWithTheOverviewItem)
{
    Harness h;
    h.start();
    std::vector<std::string> menus;
    for (const QAction* action : h.form->menuBar()->actions()) {
        menus.push_back(action->text().toStdString());
    }
    EXPECT_THAT(menus, ElementsAre("&File", "&Options", "&View", "&Dataset", "&Help"));
    const QAction* item = h.form->databaseOverviewAction();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Database &Overview");
    EXPECT_EQ(item->shortcut(), QKeySequence("Ctrl+Shift+O"));
    // The View menu is third on the bar, and the overview item is its first entry.
    EXPECT_EQ(h.form->menuBar()->actions().at(2)->menu()->actions().front(), item);
}

TEST(MainWindowOverview, WithoutADatabaseTheItemSaysSoAndOpensNoWindow)
{
    Harness h;
    h.start();
    h.prompt.clear();
    h.form->databaseOverviewAction()->trigger();
    // With no database, the item raises this message and creates no window.
    EXPECT_THAT(h.prompt.texts(), ElementsAre("Problem getting Dataset;\nIs a database file loaded?"));
    EXPECT_EQ(h.form->overviewWindow(), nullptr);
}

TEST(MainWindowOverview, AClickMovesTheNavigationAndADoubleClickPlotsThatDataset)
{
    Harness h;
    h.start();
    const QString db = h.makeDatabase(300);
    const auto ids = h.datasetIds(db);
    h.openDatabase(db);
    h.prompt.clear();
    h.form->databaseOverviewAction()->trigger();
    ui::OverviewWindow* window = h.form->overviewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(waitUntilScanned(*window));
    ASSERT_TRUE(window->overview()->complete());

    const ui::OverviewGeometry geometry = window->geometry();
    // The point is three quarters of the way along the strip. The dataset under it must lie beyond
    // 1, so that the click visibly moves the navigation away from dataset 1.
    const int column = geometry.columns() * 3 / 4;
    const int position = *window->datasetAt(column);
    ASSERT_GT(position, 1);
    // This is in view coordinates: the strip's left edge plus the column, at the strip's vertical
    // centre.
    const QPoint at(geometry.strip.left() + column, geometry.strip.center().y());
    click(window->view(), at);
    EXPECT_EQ(h.form->position(), position);
    EXPECT_EQ(h.form->positionLabel()->text().toStdString(),
              std::to_string(position) + "\n" + ids[static_cast<std::size_t>(position)]);

    doubleClick(window->view(), at);
    settle();
    // The double click adds exactly one run, and that run is of the dataset the click chose.
    EXPECT_THAT(h.listLines(), ElementsAre("1 - " + ids[static_cast<std::size_t>(position)]));
    EXPECT_EQ(h.form->position(), position);

    // The same item again shows the same overview; another database is computed anew.
    h.form->databaseOverviewAction()->trigger();
    // Triggering the item again reuses the window without rescanning.
    EXPECT_EQ(h.form->overviewWindow(), window);
    EXPECT_FALSE(window->scanning());
    const QString other = h.makeDatabase(40, "other.fit");
    h.openDatabase(other);
    h.form->databaseOverviewAction()->trigger();
    // Opening another database makes the same window scan anew, and it then reports the new
    // database's 40 rows.
    ASSERT_TRUE(waitUntilScanned(*window));
    EXPECT_EQ(window->overview()->datasetCount(), 40);
}

}  // namespace
}  // namespace velmarine::app::test
