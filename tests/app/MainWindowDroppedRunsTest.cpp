// Runs dropped by a continued sequence: they leave the collection and the run list, while their plot windows
// stay open and keep working until they are closed or the program ends.

#include "model/SaveFile.h"
#include "support/app/MainWindowHarness.h"
#include "ui/RescaleDrag.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace velmarine::app::test {
namespace {

// Indexes into a plot window's plotButton row, as the tests below press them.
constexpr int kCloseButton = 0;
constexpr int kPrintButton = 1;
constexpr int kRemoveButton = 3;

// Takes every top-level plot window, hidden or shown, in the order the application reports them,
// which need not be run order.
std::vector<ui::PlotWindow*> plotWindows()
{
    std::vector<ui::PlotWindow*> all;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* form = dynamic_cast<ui::PlotWindow*>(w)) {
            all.push_back(form);
        }
    }
    return all;
}

QImage shown(ui::PlotWindow& window)
{
    // Converting to RGB32 lets images from different sources compare pixel by pixel.
    return window.plotBox().surface().image().convertToFormat(QImage::Format_RGB32);
}

// A continued sequence over a database of ten: runs 1 to 4 are dropped, 5 to 10 stay.
class DroppedRuns : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.start();
        const QString db = h.makeDatabase(10);
        ids = h.datasetIds(db);
        // Entries are indexed by run number, 1 to 10.
        ASSERT_EQ(ids.size(), 11u);
        h.openDatabase(db);
        // With the continue option on, one press runs the whole sequence.
        h.form->continueWithNextSpectrum()->trigger();
        h.press(&MainWindow::plotDatasetButton);
        settle();
        // Clearing here means later checks see only the prompts of the test itself.
        h.prompt.clear();
        ASSERT_EQ(h.listLines(), kept());
    }

    // For example, run 3 gives "3 - " followed by ids[3]. Window titles and collection lookups
    // both use this form.
    std::string id(int run) const { return std::to_string(run) + " - " + ids[static_cast<std::size_t>(run)]; }
    std::vector<std::string> kept() const
    {
        std::vector<std::string> lines;
        for (int r = 5; r <= 10; ++r) {
            lines.push_back(id(r));
        }
        return lines;
    }
    // The plot window showing run r, or nullptr.
    ui::PlotWindow* windowOf(int run) const
    {
        for (ui::PlotWindow* window : plotWindows()) {
            // Windows with no run are skipped.
            if (window->SD() != nullptr && window->SD()->id() == id(run)) {
                return window;
            }
        }
        return nullptr;
    }

    Harness h;
    std::vector<std::string> ids;
};

TEST_F(DroppedRuns, LeaveTheListButKeepTheirWindowsOpen)
{
    EXPECT_EQ(h.form->runs().count(), 6);
    for (int r = 1; r <= 10; ++r) {
        ui::PlotWindow* window = windowOf(r);
        ASSERT_NE(window, nullptr) << r;
        EXPECT_TRUE(window->isVisible()) << r;
        EXPECT_EQ(window->windowTitle().toStdString(), id(r));
        // Every run keeps a visible window titled with its identifier, but only runs 5 and above
        // can still be found in the collection.
        EXPECT_EQ(h.form->runs().find(id(r)) != nullptr, r >= 5) << r;
    }
    EXPECT_EQ(plotWindows().size(), 10u);
}

TEST_F(DroppedRuns, AWindowOfADroppedRunStillZoomsPrintsAndExports)
{
    ui::PlotWindow* window = windowOf(1);
    ASSERT_NE(window, nullptr);
    velmarine::Run& run = *window->SD();

    // A drag over the middle of the data window zooms and redraws.
    const RunView before = run.view;
    const QImage image = shown(*window);
    // These map a fraction of the data window to data coordinates. The drag runs from 0.3 to 0.6
    // in x, so the zoomed x range should be about 30% of the previous one.
    auto x = [&](float f) { return before.window.minX + f * (before.window.maxX - before.window.minX); };
    auto y = [&](float f) { return before.window.minY + f * (before.window.maxY - before.window.minY); };
    window->plotBox_MouseDown(Qt::LeftButton, Qt::NoModifier, x(0.3f), y(0.7f));
    window->plotBox_MouseMove(Qt::LeftButton, x(0.6f), y(0.2f));
    window->plotBox_MouseUp(Qt::LeftButton, x(0.6f), y(0.2f));
    EXPECT_NE(run.view, before);
    EXPECT_LT(run.view.window.maxX - run.view.window.minX, before.window.maxX - before.window.minX);
    EXPECT_NE(shown(*window), image);

    const QString pdf = QString::fromStdString(h.dir.file("dropped.pdf").string());
    h.prints.queuePdf(pdf);
    window->plotButton(kPrintButton)->click();
    EXPECT_EQ(h.prints.shown, 1);
    EXPECT_GT(QFile(pdf).size(), 0);

    const QString png = QString::fromStdString(h.dir.file("dropped.png").string());
    h.files.queue(png);
    window->saveAction()->trigger();
    // The export suggests the run identifier plus ".png", and the saved file matches the plot as
    // shown.
    EXPECT_EQ(h.files.requests.back().initialPath.toStdString(), id(1) + ".png");
    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), shown(*window));

    // No prompt and an unchanged list: working on a dropped run never touches the kept ones.
    EXPECT_TRUE(h.prompt.shown().empty()) << h.prompt.texts().at(0);
    EXPECT_EQ(h.listLines(), kept());
}

TEST_F(DroppedRuns, RemoveOnlyClosesTheWindow)
{
    QPointer<ui::PlotWindow> window = windowOf(2);
    ASSERT_NE(window, nullptr);
    // A row is selected to show that Remove on a dropped run's window leaves the selection, the
    // list and the count of 6 alone. Only the window goes, so 10 windows become 9.
    h.form->mainList()->setCurrentRow(3);
    window->plotButton(kRemoveButton)->click();
    settle();
    EXPECT_TRUE(window.isNull());  // the run went with it
    EXPECT_EQ(h.listLines(), kept());
    EXPECT_EQ(h.form->mainList()->currentRow(), 3);
    EXPECT_EQ(h.form->runs().count(), 6);
    EXPECT_EQ(plotWindows().size(), 9u);
}

TEST_F(DroppedRuns, RemoveLeavesALoadedRunWithTheSameIdentifierAlone)
{
    // The dropped run's block loaded back: the collection takes it under the same identifier.
    ui::PlotWindow* window = windowOf(1);
    ASSERT_NE(window, nullptr);
    // The block follows the header, the same way the autosave file is laid out.
    std::string text = saveFileHeader();
    window->SD()->writeBlock(text);
    const auto file = h.dir.file("run1.vlm");
    std::ofstream(file, std::ios::binary) << text;
    h.files.queue(QString::fromStdString(file.string()));
    h.form->loadRunsAction()->trigger();
    const velmarine::Run* loaded = h.form->runs().find(id(1));
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded, window->SD());

    window->plotButton(kRemoveButton)->click();
    settle();
    EXPECT_EQ(h.form->runs().find(id(1)), loaded);
    // The loaded run is a distinct object, so the count goes from 6 to 7 and the run is appended
    // to the end of the list.
    EXPECT_EQ(h.form->runs().count(), 7);
    EXPECT_EQ(h.listLines().back(), id(1));
    EXPECT_EQ(windowOf(1), nullptr);
}

TEST_F(DroppedRuns, AHiddenWindowFreesItsRunAMinimisedOneDoesNot)
{
    struct Way {
        int run;
        const char* name;
        std::function<void(ui::PlotWindow&)> hide;
    };
    const Way ways[] = {
        {1, "Close button", [](ui::PlotWindow& w) { w.plotButton(kCloseButton)->click(); }},
        {2, "Ctrl+W", [](ui::PlotWindow& w) { w.hideAction()->trigger(); }},
        {3, "closed", [](ui::PlotWindow& w) { w.close(); }},
    };
    // Each way destroys the dropped run's window, not just hides it. That can be seen from the
    // QPointer turning null.
    for (const Way& way : ways) {
        QPointer<ui::PlotWindow> window = windowOf(way.run);
        ASSERT_NE(window, nullptr) << way.name;
        way.hide(*window);
        settle();
        EXPECT_TRUE(window.isNull()) << way.name;
    }

    QPointer<ui::PlotWindow> minimised = windowOf(4);
    ASSERT_NE(minimised, nullptr);
    // Minimising keeps the window alive, so the total is 10 minus the 3 closed, which is 7.
    minimised->showMinimized();
    settle();
    ASSERT_FALSE(minimised.isNull());
    minimised->showNormal();
    settle();
    ASSERT_FALSE(minimised.isNull());
    EXPECT_TRUE(minimised->isVisible());
    EXPECT_EQ(plotWindows().size(), 7u);
    EXPECT_EQ(h.listLines(), kept());
}

TEST_F(DroppedRuns, ExitClosesEveryWindowDroppedRunsToo)
{
    // The accepted close empties the collection and destroys the windows of dropped runs as well.
    EXPECT_TRUE(h.form->close());
    settle();
    EXPECT_EQ(h.form->runs().count(), 0);
    EXPECT_TRUE(plotWindows().empty());
}

TEST_F(DroppedRuns, FileMenuExitClosesThemAsWell)
{
    h.form->exitAction()->trigger();
    settle();
    EXPECT_TRUE(plotWindows().empty());
}

TEST_F(DroppedRuns, ARunDroppedWithItsWindowHiddenGoesAtOnce)
{
    // Nothing could bring the window back: the run is not kept.
    QPointer<ui::PlotWindow> hidden = windowOf(5);
    QPointer<ui::PlotWindow> open = windowOf(6);
    ASSERT_NE(hidden, nullptr);
    ASSERT_NE(open, nullptr);
    // Run 5's window is hidden before its run is dropped, so that run and window are destroyed at
    // once. Run 6 keeps its open window, and the collection goes from 6 to 4.
    hidden->closeWindow();
    h.form->dropRun(id(5));
    h.form->dropRun(id(6));
    settle();
    EXPECT_TRUE(hidden.isNull());
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(h.form->runs().count(), 4);
    // After the refresh the list starts at run 7.
    h.form->refreshRunList();
    EXPECT_EQ(h.listLines().front(), id(7));
}

TEST(LongSequence, KeepsTheWindowsOfSixDroppedRunsAtMost)
{
    Harness h;
    h.start();
    const QString db = h.makeDatabase(20);
    const auto ids = h.datasetIds(db);
    h.openDatabase(db);
    h.form->continueWithNextSpectrum()->trigger();
    h.press(&MainWindow::plotDatasetButton);
    settle();
    ASSERT_EQ(h.form->runCounter(), 20);

    // Runs 15 to 20 are in the list, 9 to 14 dropped with their windows open; the windows of 1 to 8 are gone,
    // their runs with them.
    std::vector<std::string> shown;
    // Every remaining window is visible and has a run. The windows of runs 9 to 20 make 12 in all.
    for (ui::PlotWindow* window : plotWindows()) {
        ASSERT_NE(window->SD(), nullptr);
        EXPECT_TRUE(window->isVisible()) << window->SD()->id();
        shown.push_back(window->SD()->id());
    }
    // Sorted by run number rather than by text, since text order would put "10" before "9".
    std::sort(shown.begin(), shown.end(), [](const std::string& a, const std::string& b) {
        return parseRunIdentity(a).run < parseRunIdentity(b).run;
    });
    std::vector<std::string> expected;
    for (int r = 9; r <= 20; ++r) {
        expected.push_back(std::to_string(r) + " - " + ids[static_cast<std::size_t>(r)]);
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(h.form->runs().count(), 6);
    // The header ends in "\r\n", so finding "\r\n1 - " two bytes before its end shows run 1's
    // block comes first in the autosave file, even though that run was dropped.
    EXPECT_EQ(readFile(h.form->autosaveFile()).find("\r\n1 - "), std::string(saveFileHeader()).size() - 2);
}

}  // namespace
}  // namespace velmarine::app::test
