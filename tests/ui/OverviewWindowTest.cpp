// The overview window: it fills in from its worker thread, Cancel stops the worker and frees it, the mouse zooms,
// navigates and plots, and the drawn heat map keeps a single-dataset spike.

#include "ui/OverviewWindow.h"
#include "QtTestSupport.h"
#include "database/SampleSpectra.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "ui/OverviewDrawing.h"
#include "ui/OverviewWorker.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace velmarine::test {
namespace {

using namespace std::chrono_literals;

// Runs the event loop until `done` holds, for at most a minute (a hung worker fails the test, not the suite).
bool waitFor(const std::function<bool()>& done)
{
    // The one-minute deadline is checked between rounds. Each round handles events for up to 10
    // ms, then sleeps 1 ms.
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        // Updates from the worker thread reach widgets only while the event loop runs, so each
        // round processes pending events before `done` is asked again.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

std::string sampleDatabase(const TempDir& dir, int rows)
{
    const std::string path = dir.file("overview.fit").string();
    std::string error;
    EXPECT_TRUE(writeSampleDatabase(path, rows, 11, error)) << error;
    return path;
}

class OverviewWindowTest : public ::testing::Test {
protected:
    QtApp app_;
    TempDir dir_;
    std::vector<int> navigated_;
    std::vector<int> plotted_;
    // The first hook records clicks (navigate), the second records double clicks (plot).
    ui::OverviewWindow::Hooks hooks()
    {
        return {[this](int p) { navigated_.push_back(p); }, [this](int p) { plotted_.push_back(p); }};
    }
};

TEST_F(OverviewWindowTest, DestroyingTheWorkerStopsTheScanJoinsItsThreadAndLetsGoOfTheOverview)
{
    const std::string path = sampleDatabase(dir_, 2000);
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));
    // The overview is shared: the test reads it while the worker's thread fills it.
    auto overview = std::make_shared<DatabaseOverview>(2000);
    // Slow blocks of 10 rows: the scan cannot have finished when it is stopped.
    auto worker = std::make_unique<ui::OverviewWorker>(
        path, reader.dataOffset(), overview, [] { std::this_thread::sleep_for(2ms); }, 10);
    ASSERT_TRUE(waitFor([&] { return overview->datasetsDone() >= 20; }));
    EXPECT_GE(overview.use_count(), 2);  // the worker's thread holds it
    // Destroying the worker must stop and join its thread before returning. The checks that follow
    // show the thread has let go of the overview and that the count no longer moves.
    worker.reset();
    const int done = overview->datasetsDone();
    EXPECT_LT(done, 2000);
    EXPECT_EQ(overview.use_count(), 1);  // the thread has ended and let go
    // 30 ms is many blocks' worth of sleep, so a thread still running would have raised the count.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(overview->datasetsDone(), done);  // nothing writes any more
}

TEST_F(OverviewWindowTest, CancelStopsTheWorkerAndKeepsWhatWasDone)
{
    const std::string path = sampleDatabase(dir_, 2000);
    ui::OverviewWindow window(hooks());
    window.resize(900, 600);
    window.show();
    ASSERT_TRUE(window.start(
        path, [] { std::this_thread::sleep_for(2ms); }, 10));
    EXPECT_TRUE(window.scanning());
    EXPECT_FALSE(window.progress()->isHidden());
    EXPECT_EQ(window.progress()->maximum(), 2000);
    // Thirty datasets means at least three blocks have been added.
    ASSERT_TRUE(waitFor([&] { return window.overview()->datasetsDone() >= 30; }));
    // The click's effects are checked at once, without waiting, so Cancel stops the scan and
    // updates the widgets before it returns.
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window.scanning());
    EXPECT_TRUE(window.progress()->isHidden());
    EXPECT_TRUE(window.cancelButton()->isHidden());
    const int done = window.overview()->datasetsDone();
    EXPECT_LT(done, 2000);
    EXPECT_EQ(window.status()->text(), QString("Cancelled after %1 of 2000 datasets").arg(done));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(window.overview()->datasetsDone(), done);
}

TEST_F(OverviewWindowTest, FillsInAndTheMouseZoomsNavigatesAndPlots)
{
    const std::string path = sampleDatabase(dir_, 3000);
    ui::OverviewWindow window(hooks());
    window.resize(1000, 640);
    window.show();
    ASSERT_TRUE(window.start(path));
    ASSERT_TRUE(waitFor([&] { return !window.scanning(); }));
    EXPECT_TRUE(window.overview()->complete());
    EXPECT_EQ(window.status()->text(), "3000 datasets");
    EXPECT_TRUE(window.progress()->isHidden());

    const ui::OverviewGeometry geometry = window.geometry();
    const int y = geometry.strip.center().y();
    const QPoint at(geometry.strip.left() + 100, y);
    // The dataset that column 100 maps to must lie within that column's share of positions 1 to
    // 3000.
    const int expected = *window.datasetAt(100);
    const PositionRange column = columnRange({1, 3000}, geometry.columns(), 100);
    EXPECT_GE(expected, column.first);
    EXPECT_LE(expected, column.last);

    QTest::mouseClick(window.view(), Qt::LeftButton, {}, at);
    EXPECT_EQ(navigated_, std::vector<int>{expected});
    // The check after the drag expects one navigation in all, so neither the double click nor the
    // drag adds to navigated_.
    QTest::mouseDClick(window.view(), Qt::LeftButton, {}, at);
    EXPECT_EQ(plotted_, std::vector<int>{expected});

    // A drag zooms to the columns it covers; a right click goes back.
    const QPoint from(geometry.strip.left() + 200, y);
    const QPoint to(geometry.strip.left() + 400, y);
    QTest::mousePress(window.view(), Qt::LeftButton, {}, from);
    // A move with the left button held is sent directly so that the view sees a drag under way. A
    // selection must exist before the release ends it.
    QMouseEvent move(QEvent::MouseMove, to, window.view()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window.view(), &move);
    ASSERT_TRUE(window.look().selection.has_value());
    QTest::mouseRelease(window.view(), Qt::LeftButton, {}, to);
    // On release, the range becomes the positions covered by columns 200 to 400 of the full range.
    const PositionRange zoomed = zoomedRange({1, 3000}, geometry.columns(), 200, 400);
    EXPECT_EQ(window.look().range, zoomed);
    EXPECT_FALSE(window.look().selection.has_value());
    EXPECT_TRUE(navigated_.size() == 1);  // a drag is no click
    // A right click brings the range back to the full 1 to 3000.
    QTest::mouseClick(window.view(), Qt::RightButton, {}, at);
    EXPECT_EQ(window.look().range, (PositionRange{1, 3000}));

    // Hovering names the dataset a click would go to.
    QMouseEvent hover(QEvent::MouseMove, at, window.view()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(window.view(), &hover);
    EXPECT_TRUE(window.status()->text().startsWith(QString("dataset %1  id ").arg(expected)))
        << window.status()->text().toStdString();
}

TEST_F(OverviewWindowTest, ADatabaseThatCannotBeOpenedIsSaidSo)
{
    ui::OverviewWindow window(hooks());
    // A missing file makes start return false, starts no scan and leaves an explanation in the
    // status.
    EXPECT_FALSE(window.start(dir_.file("missing.fit").string()));
    EXPECT_FALSE(window.scanning());
    EXPECT_TRUE(window.status()->text().startsWith("Cannot open")) << window.status()->text().toStdString();
}

TEST(OverviewDrawing, TheHeatMapsMaximumShowsASpikeInOneDatasetOfManyInTheTopColour)
{
    QtApp app;
    // 100000 datasets over a strip of a few hundred columns put many datasets in each column. Only
    // a maximum over each column keeps one dataset's value visible.
    constexpr int kCount = 100000;
    constexpr int kSpike = 61234;
    constexpr int kChannel = 20;
    DatabaseOverview overview(kCount);
    std::vector<DatasetFigures> figures(1000, DatasetFigures{0.3f, 0.3f, 0.3f, 0.3f, 0});
    std::vector<std::int64_t> identifiers(1000);
    std::vector<float> channels(1000 * kChannels, 0.3f);
    // Blocks of 1000 datasets are added from the same buffers. The spike is written only into the
    // block holding dataset 61234, which starts at 61001, and is reset after adding so later
    // blocks stay flat.
    for (int first = 1; first <= kCount; first += 1000) {
        const bool spiked = kSpike >= first && kSpike < first + 1000;
        // For example, 61234 - 61001 = 233, so the spike sits at 233 * kChannels + 20 in that
        // block's channels.
        const auto at = static_cast<std::size_t>((kSpike - first) * kChannels + kChannel);
        if (spiked) {
            channels[at] = 40.0f;
        }
        overview.add({first, figures, identifiers, channels});
        if (spiked) {
            channels[at] = 0.3f;
        }
    }
    const QRect area(0, 0, 800, 500);
    QImage image(area.size(), QImage::Format_RGB32);
    ui::OverviewLook look;
    look.range = {1, kCount};
    {
        QPainter painter(&image);
        ui::drawOverview(painter, area, overview, look);
    }
    const ui::OverviewGeometry geometry = ui::OverviewGeometry::of(area);
    const int column = columnOf(look.range, geometry.columns(), kSpike);
    // This is the vertical middle of channel 20's band: (2 * 20 + 1) / (2 * kChannels) of the heat
    // area's height below its top.
    const int y = geometry.heat.top() + (2 * kChannel + 1) * geometry.heat.height() / (2 * kChannels);
    // The top colour is heatColour at the upper end of a 0 to 1 scale.
    const QRgb top = ui::heatColour(1.0f, {0.0f, 1.0f}).rgb();
    EXPECT_EQ(image.pixel(geometry.heat.left() + column, y), top);
    // The next column and a row an eighth of the height lower must differ, so the spike fills only
    // its own column and channel band.
    EXPECT_NE(image.pixel(geometry.heat.left() + column + 1, y), top);
    EXPECT_NE(image.pixel(geometry.heat.left() + column, y + geometry.heat.height() / 8), top);
}

}  // namespace
}  // namespace velmarine::test
