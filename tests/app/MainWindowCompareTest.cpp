// The main window's compare windows and noise band option: the menu items, runs leaving the list leaving the
// compare windows, and the option redrawing the plot windows and being remembered.

#include "plot/NoiseBand.h"
#include "support/app/MainWindowHarness.h"
#include "ui/CompareWindow.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>

#include <gtest/gtest.h>

namespace velmarine::app::test {
namespace {

int countColour(const QImage& image, Rgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += (image.pixel(x, y) & 0xffffff) == (qRgb(colour.r, colour.g, colour.b) & 0xffffff) ? 1 : 0;
        }
    }
    return n;
}

class CompareFromTheMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.start();
        h.openDatabase(h.makeDatabase(5));
        for (int i = 0; i < 3; ++i) {
            h.press(&MainWindow::plotDatasetButton);
        }
        ASSERT_EQ(h.listLines().size(), 3u);
    }

    velmarine::Run* runAt(int position) { return h.form->runs().at(position); }
    void remove(int row)
    {
        h.form->mainList()->setCurrentRow(row);
        h.press(&MainWindow::removeRunButton);
        settle();
    }

    Harness h;
};

TEST_F(CompareFromTheMainWindow, TheMenuItemsComeAfterTheExistingOnes)
{
    const QList<QAction*> menus = h.form->menuBar()->actions();
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[2]->text(), "&View");
    EXPECT_EQ(menus[2]->menu()->actions().last(), h.form->compareRunsItem());
    EXPECT_EQ(h.form->compareRunsItem()->text(), "Compare Runs...");
    EXPECT_EQ(h.form->compareRunsItem()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));

    QMenu* options = menus[1]->menu();
    EXPECT_EQ(options->actions().at(options->actions().indexOf(h.form->continueWithNextSpectrum()) + 1),
              h.form->showNoiseBandItem());
    EXPECT_EQ(h.form->showNoiseBandItem()->text(), "Show &Noise Band");
    EXPECT_TRUE(h.form->showNoiseBandItem()->isCheckable());
    EXPECT_FALSE(h.form->showNoiseBandItem()->isChecked());
}

TEST_F(CompareFromTheMainWindow, RemovingARunFromTheListRemovesItFromCompareWindows)
{
    h.form->compareRuns({runAt(0), runAt(1)});
    const auto windows = h.form->compareWindows().windows();
    ASSERT_EQ(windows.size(), 1u);
    const QPointer<ui::CompareWindow> window(windows.front());
    ASSERT_EQ(window->overlay().curves().size(), 2u);
    velmarine::Run* second = runAt(1);

    remove(0);  // run 1
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(window->overlay().curves().size(), 1u);
    EXPECT_EQ(window->overlay().curves()[0].run, second);

    remove(1);  // run 3, not shown: the window stays as it is
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->overlay().curves().size(), 1u);

    remove(0);  // run 2, the last one shown: the window closes
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(h.form->compareWindows().windows().empty());
}

TEST_F(CompareFromTheMainWindow, TheNoiseBandRedrawsOpenWindowsAndIsRemembered)
{
    h.form->compareRuns({runAt(0), runAt(1)});
    settle();
    ui::CompareWindow* compare = h.form->compareWindows().windows().front();
    auto* plot = h.windows->windowOf(*runAt(0));
    ASSERT_NE(plot, nullptr);
    // Counted against the plots drawn again without the band (a redraw places smoothed text a fraction of a pixel
    // from the first drawing's, and smoothed text may take a band's tint here and there).
    h.form->showNoiseBandItem()->trigger();
    h.form->showNoiseBandItem()->trigger();
    const Rgb plotBand = bandColour(runAt(0)->plotColors()[0]);
    // The runs are of one dataset: the second run's band lies over the first's.
    const Rgb compareBand = bandColour(kRunColours[1]);
    const int plotPlain = countColour(plot->plotBox().surface().image(), plotBand);
    const int comparePlain = countColour(compare->plotBox().surface().image(), compareBand);

    h.form->showNoiseBandItem()->trigger();
    EXPECT_TRUE(h.form->showNoiseBand());
    EXPECT_GT(countColour(plot->plotBox().surface().image(), plotBand), plotPlain + 100);
    EXPECT_GT(countColour(compare->plotBox().surface().image(), compareBand), comparePlain + 100);

    // Remembered for the next start, in the settings the window was given.
    const QString settings = QString::fromStdString((h.dir.path() / "settings.ini").string());
    EXPECT_TRUE(QSettings(settings, QSettings::IniFormat).value("plot/noiseBand").toBool());
    Harness next([&settings](MainWindow::Services& services) { services.settingsFile = settings; });
    EXPECT_TRUE(next.form->showNoiseBandItem()->isChecked());

    h.form->showNoiseBandItem()->trigger();
    EXPECT_EQ(countColour(plot->plotBox().surface().image(), plotBand), plotPlain);
    EXPECT_EQ(countColour(compare->plotBox().surface().image(), compareBand), comparePlain);
    EXPECT_FALSE(QSettings(settings, QSettings::IniFormat).value("plot/noiseBand").toBool());
}

}  // namespace
}  // namespace velmarine::app::test
