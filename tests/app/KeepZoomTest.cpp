// Keeping the zoom for new plots: the Options item and its setting, the window a new run's plot opens at (the
// last mouse zoom in any plot window, forgotten by a reset), its statistics, and the kept window fitted to a run
// of other wavelengths as a drag would fit it.

#include "model/SaveFile.h"
#include "plot/ZoomView.h"
#include "support/PlotFakes.h"
#include "support/app/MainWindowHarness.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace velmarine {

// Failures show the window's edges.
[[maybe_unused]] static void PrintTo(const DataWindow& w, std::ostream* os)
{
    *os << "x " << w.minX << " to " << w.maxX << ", y " << w.minY << " to " << w.maxY;
}

}  // namespace velmarine

namespace velmarine::app::test {
namespace {

QImage shown(ui::PlotWindow& window)
{
    return window.plotBox().surface().image().convertToFormat(QImage::Format_RGB32);
}

class KeepZoom : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.start();
        h.openDatabase(h.makeDatabase(5));
    }

    // Plots the dataset navigation shows; the new run.
    velmarine::Run& plot()
    {
        h.press(&MainWindow::plotDatasetButton);
        velmarine::Run* newest = nullptr;
        for (std::int32_t i = 0; i < h.form->runs().count(); ++i) {
            velmarine::Run* run = h.form->runs().at(i);
            if (newest == nullptr || run->number > newest->number) {
                newest = run;
            }
        }
        EXPECT_NE(newest, nullptr);
        return *newest;
    }
    ui::PlotWindow& windowOf(const velmarine::Run& run) { return *h.windows->windowOf(run); }
    // A left drag in the run's plot window from one corner to the other, in data units.
    void drag(const velmarine::Run& run, const WindowCorners& c)
    {
        ui::PlotWindow& window = windowOf(run);
        window.plotBox_MouseDown(Qt::LeftButton, Qt::NoModifier, static_cast<float>(c.x1), static_cast<float>(c.y1));
        window.plotBox_MouseMove(Qt::LeftButton, static_cast<float>(c.x2), static_cast<float>(c.y2));
        window.plotBox_MouseUp(Qt::LeftButton, static_cast<float>(c.x2), static_cast<float>(c.y2));
    }
    // A drag over part of the run's data window, given as fractions of its width and height.
    DataWindow zoomInto(const velmarine::Run& run, float left, float right, float bottom, float top)
    {
        const DataWindow w = run.view.window;
        auto x = [&](float f) { return w.minX + f * (w.maxX - w.minX); };
        auto y = [&](float f) { return w.minY + f * (w.maxY - w.minY); };
        drag(run, {x(left), x(right), y(top), y(bottom)});
        EXPECT_NE(run.view.window, w);
        return run.view.window;
    }
    void rightClick(const velmarine::Run& run, Qt::KeyboardModifiers modifiers)
    {
        const DataWindow& w = run.view.window;
        windowOf(run).plotBox_MouseDown(Qt::RightButton, modifiers, (w.minX + w.maxX) / 2, (w.minY + w.maxY) / 2);
    }

    Harness h;
};

TEST_F(KeepZoom, TheItemComesLastInOptionsOffByDefaultAndIsRemembered)
{
    QMenu* options = h.form->menuBar()->actions()[1]->menu();
    QAction* item = h.form->keepZoomItem();
    EXPECT_EQ(options->actions().last(), item);
    EXPECT_EQ(item->text(), "Keep &Zoom for New Plots");
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(h.form->keepZoomForNewPlots());

    item->trigger();
    EXPECT_TRUE(h.form->keepZoomForNewPlots());
    const QString settings = QString::fromStdString((h.dir.path() / "settings.ini").string());
    EXPECT_TRUE(QSettings(settings, QSettings::IniFormat).value("plot/keepZoom").toBool());
    {
        Harness next([&settings](MainWindow::Services& services) { services.settingsFile = settings; });
        EXPECT_TRUE(next.form->keepZoomItem()->isChecked());
    }

    item->trigger();
    EXPECT_FALSE(QSettings(settings, QSettings::IniFormat).value("plot/keepZoom").toBool());
    Harness after([&settings](MainWindow::Services& services) { services.settingsFile = settings; });
    EXPECT_FALSE(after.form->keepZoomItem()->isChecked());
}

TEST_F(KeepZoom, WithoutTheOptionOrBeforeAnyZoomANewRunOpensAtItsDefaultWindow)
{
    velmarine::Run& first = plot();
    const DataWindow defaultWindow = first.view.window;

    h.form->keepZoomItem()->trigger();
    EXPECT_EQ(plot().view.window, defaultWindow);  // ticked, nothing zoomed yet

    h.form->keepZoomItem()->trigger();
    zoomInto(first, 0.2f, 0.6f, 0.1f, 0.8f);
    EXPECT_EQ(plot().view.window, defaultWindow);  // zoomed, not ticked
}

TEST_F(KeepZoom, ANewRunOpensAtTheLastZoomWithTheStatisticsOfThatWindow)
{
    velmarine::Run& first = plot();
    velmarine::Run& second = plot();
    const DataWindow firstZoom = zoomInto(first, 0.1f, 0.5f, 0.2f, 0.9f);
    const DataWindow lastZoom = zoomInto(second, 0.3f, 0.8f, 0.1f, 0.6f);
    // A zoom before the item is ticked counts too.
    h.form->keepZoomItem()->trigger();

    velmarine::Run& kept = plot();
    EXPECT_EQ(kept.view.window, lastZoom);
    // Runs already plotted keep their windows.
    EXPECT_EQ(first.view.window, firstZoom);
    EXPECT_EQ(second.view.window, lastZoom);

    // The same dataset plotted at its default window and zoomed by hand to the kept window draws the same plot,
    // statistics table included.
    h.form->keepZoomItem()->trigger();
    velmarine::Run& byHand = plot();
    ASSERT_NE(byHand.view.window, lastZoom);
    drag(byHand, {lastZoom.minX, lastZoom.maxX, lastZoom.maxY, lastZoom.minY});
    ASSERT_EQ(byHand.view.window, lastZoom);
    EXPECT_EQ(shown(windowOf(kept)), shown(windowOf(byHand)));
}

TEST_F(KeepZoom, ARightClickResetsTheNewRunToItsOwnDataAndNewPlotsOpenAtTheirsAgain)
{
    h.form->keepZoomItem()->trigger();
    velmarine::Run& first = plot();
    const DataWindow defaultWindow = first.view.window;
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        const DataWindow zoom = zoomInto(first, 0.2f, 0.7f, 0.3f, 0.9f);
        velmarine::Run& next = plot();
        ASSERT_EQ(next.view.window, zoom);

        rightClick(next, modifiers);
        if (modifiers == Qt::NoModifier) {
            EXPECT_EQ(next.view.window, defaultWindow);
        } else {
            // Wider settings: the same wavelengths, twice the room above the data.
            EXPECT_EQ(next.view.window.minX, defaultWindow.minX);
            EXPECT_EQ(next.view.window.maxX, defaultWindow.maxX);
            EXPECT_GT(next.view.window.maxY, defaultWindow.maxY * 1.5f);
        }
        EXPECT_EQ(plot().view.window, defaultWindow) << "a reset is the last window the mouse set";
    }
}

TEST_F(KeepZoom, ALoadedRunShownForTheFirstTimeOpensAtItsOwnWindow)
{
    h.form->keepZoomItem()->trigger();
    velmarine::Run& first = plot();
    const DataWindow defaultWindow = first.view.window;
    const std::string saved = (h.dir.path() / "first.vlm").string();
    std::string text = saveFileHeader();
    first.writeBlock(text);
    std::ofstream(saved, std::ios::binary) << text;
    zoomInto(first, 0.2f, 0.6f, 0.1f, 0.8f);

    h.files.queue(QString::fromStdString(saved));
    h.form->loadRunsButton()->click();
    ASSERT_EQ(h.form->runs().count(), 2);
    h.form->mainList()->setCurrentRow(1);
    h.press(&MainWindow::showPlotButton);
    const velmarine::Run& loaded = *h.form->runs().at(1);
    ASSERT_NE(h.windows->windowOf(loaded), nullptr);
    EXPECT_EQ(loaded.view.window, defaultWindow);
}

TEST_F(KeepZoom, AContinuedSequenceShowsEveryDatasetAtTheSameScale)
{
    h.form->keepZoomItem()->trigger();
    const DataWindow zoom = zoomInto(plot(), 0.25f, 0.75f, 0.2f, 0.8f);
    h.form->continueWithNextSpectrum()->trigger();
    h.press(&MainWindow::plotDatasetButton);
    settle();

    const std::vector<ui::PlotWindow*> windows = h.windows->windows();
    ASSERT_GE(windows.size(), 6u);
    std::vector<std::string> datasets;
    for (const ui::PlotWindow* window : windows) {
        EXPECT_EQ(window->SD()->view.window, zoom) << window->SD()->id();
        datasets.push_back(window->SD()->datasetId);
    }
    std::sort(datasets.begin(), datasets.end());
    EXPECT_GE(std::unique(datasets.begin(), datasets.end()) - datasets.begin(), 5);
}

// A kept window meets a run of other wavelengths (800 to 2500 nm): it is fitted to them as a drag to the same
// corners in that run's window would be, the values' range kept.
TEST(FirstView, FitsAKeptWindowToTheRunsWavelengthsAsADragWould)
{
    const std::vector<float> x{800, 1000, 1200, 1400, 1600, 1800, 2000, 2500};
    const std::vector<float> y{0.2f, 0.3f, 0.5f, 0.4f, 0.25f, 0.3f, 0.35f, 0.45f};
    struct Case {
        const char* what;
        std::optional<DataWindow> kept;
        DataWindow expected;
    };
    const std::vector<Case> cases{
        {"none kept: the default window", std::nullopt, {800, 0, 2500, 0.525f}},
        {"inside the wavelengths", DataWindow{1000, 0.1f, 1500, 0.4f}, {1000, 0.1f, 1500, 0.4f}},
        {"over the last wavelength", DataWindow{2000, -0.2f, 2900, 1.5f}, {2000, -0.2f, 2500, 1.5f}},
        {"over both ends", DataWindow{500, 0.1f, 3000, 0.4f}, {800, 0.1f, 2500, 0.4f}},
        // Cut to the first wavelength, the window crosses itself and becomes 50 nm about its middle.
        {"below the first wavelength", DataWindow{600, 0.1f, 700, 0.4f}, {725, 0.1f, 775, 0.4f}},
        {"beyond the last wavelength", DataWindow{2600, 0.1f, 2900, 0.4f}, {2450, 0.1f, 2500, 0.4f}},
    };
    for (const Case& c : cases) {
        const auto run = velmarine::test::makeRun(x, y);
        EXPECT_TRUE(firstView(*run, c.kept)) << c.what;
        const DataWindow& w = run->view.window;
        EXPECT_FLOAT_EQ(w.minX, c.expected.minX) << c.what;
        EXPECT_FLOAT_EQ(w.maxX, c.expected.maxX) << c.what;
        EXPECT_FLOAT_EQ(w.minY, c.expected.minY) << c.what;
        EXPECT_FLOAT_EQ(w.maxY, c.expected.maxY) << c.what;
    }

    velmarine::Run empty;
    EXPECT_FALSE(firstView(empty, DataWindow{1000, 0.1f, 1500, 0.4f}));
    EXPECT_EQ(empty.view, RunView{});
}

}  // namespace
}  // namespace velmarine::app::test
