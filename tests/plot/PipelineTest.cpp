// A run drawing itself: setup, the spectrum pass, the finish with title, table, autosave and continuation.

#include "database/Database.h"
#include "plot/PlotLayout.h"
#include "plot/PlotPipeline.h"
#include "plot/RecordedScale.h"
#include "support/FakePlotApplication.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velmarine {
namespace {

using test::FakePlotApplication;
using test::RecordingSurface;

// Eight points from 800 to 2500 nm with values 0.2 to 0.5.
std::vector<float> wavelengths()
{
    return {800, 1000, 1200, 1400, 1600, 1800, 2000, 2500};
}
std::vector<float> values()
{
    return {0.2f, 0.3f, 0.5f, 0.4f, 0.25f, 0.3f, 0.35f, 0.45f};
}

struct PipelineFixture : ::testing::Test {
    FakePlotApplication app;

    PipelineFixture()
    {
        app.database.x = wavelengths();
        app.database.y = values();
    }
    // A new run in the collection, as acquisition makes it.
    velmarine::Run& newRun(const std::string& id, const std::string& previousRunId = {})
    {
        auto run = std::make_unique<velmarine::Run>();
        run->setId(id);
        run->previousRunId = previousRunId;
        run->testType = 1;
        return app.add(std::move(run));
    }
    static std::vector<RecordingSurface::LineCall> spectrumLines(const RecordingSurface& box)
    {
        std::vector<RecordingSurface::LineCall> result;
        for (const auto& l : box.lines()) {
            // Axis lines are vertical or horizontal; the spectrum's segments here are neither.
            if (!l.box && l.x1 != l.x2 && std::fabs(l.y1 - l.y2) > 1e-6) {
                result.push_back(l);
            }
        }
        return result;
    }
};

TEST_F(PipelineFixture, NewDataOpensTheWindowDrawsAndAutosaves)
{
    velmarine::Run& run = newRun("1 - 42");
    app.pointer = 3;
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));

    // Data and default window (800 to 2500 nm, I/F 0 to 0.525).
    EXPECT_EQ(run.sampleCount(), 8);
    EXPECT_FLOAT_EQ(run.view.minX, 800);
    EXPECT_FLOAT_EQ(run.view.maxX, 2500);
    EXPECT_FLOAT_EQ(run.view.minY, 0);
    EXPECT_FLOAT_EQ(run.view.maxY, 0.525f);

    RecordingSurface* box = app.boxOf("1 - 42");
    ASSERT_NE(box, nullptr);
    // The box's scale and tick spacing are recorded.
    EXPECT_EQ(run.view.ScaleL, box->scaleLeft());
    EXPECT_EQ(run.view.ScaleT, box->scaleTop());
    EXPECT_EQ(run.view.ScaleW, box->scaleWidth());
    EXPECT_EQ(run.view.ScaleH, box->scaleHeight());
    EXPECT_GT(run.view.XBigTick, 0);
    EXPECT_GT(run.view.YBigTick, 0);
    EXPECT_TRUE(box->persistent());

    // The first pass drew what the source announced (0 before any run), the finish all seven segments.
    EXPECT_EQ(run.nPlotted, 0);
    EXPECT_EQ(run.handle, 0);  // released only by a pass that had every point
    EXPECT_EQ(spectrumLines(*box).size(), 7u);

    // Title two and a half lines below the frame, the table after it.
    const auto texts = box->texts();
    const auto title =
        std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Spectral Plot"; });
    ASSERT_NE(title, texts.end());
    const float h = -box->textHeight("123457890gy");
    EXPECT_NEAR(title->x, 800, 0.01);
    EXPECT_NEAR(title->y, 0 - 2.5f * h, 1e-5);
    ASSERT_NE(title + 1, texts.end());
    EXPECT_EQ((title + 1)->text.rfind("Channel", 0), 0u);
    EXPECT_NEAR((title + 1)->x, 800, 0.01);
    EXPECT_EQ(texts.back().text, "N.B. Statistics are for 7 out of 8 samples");

    // Hourglass while finishing, then back; window, buttons, autosave in that order.
    EXPECT_EQ(app.pointerHistory, (std::vector<int>{PlotApplication::kHourglass, 3}));
    EXPECT_EQ(app.log, (std::vector<std::string>{"Init_SDPBox 1 - 42", "buttons 1 - 42", "autosave 1 - 42"}));
    EXPECT_TRUE(app.prompter.shown().empty());
}

TEST_F(PipelineFixture, TheFirstPassDrawsWhatTheSourceAnnounced)
{
    app.simulate.recordCount(5);
    velmarine::Run& run = newRun("2 - 42");
    ASSERT_TRUE(PlotDataSetup(run, app, true, true, nullptr));
    ASSERT_TRUE(PlotDataPlot(run, app, true, true, nullptr));
    EXPECT_EQ(run.nPlotted, 5);
    EXPECT_EQ(spectrumLines(*app.boxOf("2 - 42")).size(), 4u);  // the first point only starts the line
    EXPECT_EQ(run.handle, 0);                                   // not all points yet: the source stays open

    app.simulate.recordCount(64);  // more than the run has: the pass stops at its last point
    ASSERT_TRUE(PlotDataPlot(run, app, true, true, nullptr));
    EXPECT_EQ(run.nPlotted, 8);
    EXPECT_EQ(run.handle, -1);
}

TEST_F(PipelineFixture, ASourceThatFailsRemovesTheRun)
{
    app.simulate.recordCount(-1);
    velmarine::Run& run = newRun("3 - 42");
    EXPECT_FALSE(PlotData(run, app, true, true, nullptr));
    EXPECT_EQ(app.findRun("3 - 42"), nullptr);
    EXPECT_EQ(std::count(app.log.begin(), app.log.end(), "autosave 3 - 42"), 0);
}

TEST_F(PipelineFixture, NoDatabaseShowsTheSetupErrorAndRemovesTheRun)
{
    app.database.available = false;
    velmarine::Run& run = newRun("4 - 42");
    EXPECT_FALSE(PlotData(run, app, true, true, nullptr));

    ASSERT_EQ(app.prompter.shown().size(), 1u);
    const Message& box = app.prompter.shown()[0];
    EXPECT_EQ(box.text, "Problem in Data setup:\nIs a database loaded?");
    EXPECT_EQ(box.title, "Error!");
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_EQ(app.log, (std::vector<std::string>{"mainFormSDDelete 4 - 42", "delete 4 - 42"}));
    EXPECT_TRUE(app.boxes.empty());
}

TEST_F(PipelineFixture, RedrawIntoTheWindowUsesTheRecordedScale)
{
    velmarine::Run& run = newRun("5 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    RecordingSurface* box = app.boxOf("5 - 42");
    const PlotScaling before = run.view;

    // The window redraws after laying out: the box gets the recorded scale back and the run is drawn whole.
    box->setScaleMode(1);
    box->clearLog();
    app.log.clear();
    ASSERT_TRUE(PlotData(run, app, true, false, box));
    EXPECT_EQ(box->scaleLeft(), before.ScaleL);
    EXPECT_EQ(box->scaleWidth(), before.ScaleW);
    EXPECT_EQ(run.nPlotted, 8);
    EXPECT_EQ(spectrumLines(*box).size(), 7u);
    EXPECT_EQ(app.log, (std::vector<std::string>{"buttons 5 - 42"}));  // no autosave without new data
}

TEST_F(PipelineFixture, ARunOfOneOtherKindGetsNoTitleButTheSamePosition)
{
    velmarine::Run& run = newRun("6 - 42");
    run.testType = 0;
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    RecordingSurface* box = app.boxOf("6 - 42");
    for (const auto& text : box->textStrings()) {
        EXPECT_NE(text, "Spectral Plot");
        EXPECT_NE(text.rfind("Channel", 0), 0u);
    }
    const float h = -box->textHeight("123457890gy");
    EXPECT_NEAR(box->currentX(), 800, 0.01);
    EXPECT_NEAR(box->currentY(), 0 - 2.5f * h, 1e-5);
}

TEST_F(PipelineFixture, ARunOfOnePointDrawsNoLine)
{
    app.database.x = {1200};
    app.database.y = {0.3f};
    velmarine::Run& run = newRun("7 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    EXPECT_TRUE(spectrumLines(*app.boxOf("7 - 42")).empty());
}

TEST_F(PipelineFixture, ASpikeOfTenToTheTenDrawsTwoSteepLinesCutAtTheTop)
{
    app.database.x = {1000, 1100, 1200, 1300};
    app.database.y = {0.5f, 0.5f, 1e10f, 0.5f};
    velmarine::Run& run = newRun("8 - 42");
    ASSERT_TRUE(PlotDataSetup(run, app, true, true, nullptr));
    // A window that ignores the spike (as resetView does for any point but the first): 0 to 1.
    run.view.minY = 0;
    run.view.maxY = 1;
    RecordingSurface* box = app.boxOf("8 - 42");
    box->clearLog();
    ASSERT_TRUE(PlotDataPlot(run, app, true, false, box));
    const auto lines = box->lines();
    ASSERT_EQ(lines.size(), 3u);
    // Flat, then up to the top edge (the spike pulled to 5.5, ten times the window about its centre)...
    EXPECT_NEAR(lines[1].x1, 1100, 0.01);
    EXPECT_NEAR(lines[1].y1, 0.5f, 1e-5);
    EXPECT_NEAR(lines[1].x2, 1110, 0.01);
    EXPECT_NEAR(lines[1].y2, 1, 1e-5);
    // ... and down from it.
    EXPECT_NEAR(lines[2].x1, 1300, 0.01);
    EXPECT_NEAR(lines[2].y1, 0.5f, 1e-5);
    EXPECT_NEAR(lines[2].x2, 1290, 0.01);
    EXPECT_NEAR(lines[2].y2, 1, 1e-5);
}

TEST_F(PipelineFixture, APassNeverJoinsItsFirstPointToAnEarlierPass)
{
    velmarine::Run& run = newRun("9 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    RecordingSurface* box = app.boxOf("9 - 42");
    box->clearLog();
    ASSERT_TRUE(PlotDataPlot(run, app, true, false, box));
    for (const auto& l : spectrumLines(*box)) {
        EXPECT_FALSE(l.x1 == 800 && l.x2 == 2500) << "joined the last point of the pass before";
    }
    EXPECT_EQ(spectrumLines(*box).size(), 7u);
}

// Continuation: a chain of runs, each made from the one before.
TEST_F(PipelineFixture, ContinuationKeepsTheNewestRunAndFivePredecessors)
{
    app.continueOption = true;
    for (int i = 1; i <= 6; ++i) {
        newRun(std::to_string(i) + " - 42", i == 1 ? "" : std::to_string(i - 1) + " - 42");
    }
    velmarine::Run& run = newRun("7 - 42", "6 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));

    // The sixth predecessor goes (Delete alone), then the next acquisition, the list, this run's autosave.
    const std::vector<std::string> expected = {"Init_SDPBox 7 - 42",       "buttons 7 - 42",   "delete 1 - 42",
                                               "acquireSpectrum 1 7 - 42", "mainList_Refresh", "autosave 7 - 42"};
    EXPECT_EQ(app.log, expected);
    EXPECT_EQ(app.findRun("1 - 42"), nullptr);
    for (int i = 2; i <= 7; ++i) {
        EXPECT_NE(app.findRun(std::to_string(i) + " - 42"), nullptr) << i;
    }
}

TEST_F(PipelineFixture, ContinuationWithFiveOrFewerPredecessorsDeletesNothing)
{
    app.continueOption = true;
    for (int i = 2; i <= 6; ++i) {
        newRun(std::to_string(i) + " - 42", i == 2 ? "" : std::to_string(i - 1) + " - 42");
    }
    velmarine::Run& run = newRun("7 - 42", "6 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    EXPECT_EQ(std::count_if(app.log.begin(), app.log.end(), [](const auto& e) { return e.rfind("delete", 0) == 0; }),
              0);
    EXPECT_EQ(app.runs.size(), 6u);

    // A predecessor missing from the collection ends the walk too.
    app.log.clear();
    velmarine::Run& other = newRun("8 - 42", "gone");
    ASSERT_TRUE(PlotData(other, app, true, true, nullptr));
    EXPECT_EQ(app.log.at(2), "acquireSpectrum 1 8 - 42");
}

TEST_F(PipelineFixture, WithoutContinuationTheMainWindowIsEnabledAgain)
{
    app.enabled = false;
    velmarine::Run& run = newRun("1 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    EXPECT_EQ(app.log,
              (std::vector<std::string>{"Init_SDPBox 1 - 42", "buttons 1 - 42", "autosave 1 - 42", "enableMain"}));
    EXPECT_TRUE(app.enabled);
}

TEST_F(PipelineFixture, ARedrawDoesNotContinueEvenWithTheOptionTicked)
{
    app.continueOption = true;
    velmarine::Run& run = newRun("1 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    app.log.clear();
    ASSERT_TRUE(PlotData(run, app, true, false, app.boxOf("1 - 42")));
    EXPECT_EQ(app.log, (std::vector<std::string>{"buttons 1 - 42"}));
}

TEST_F(PipelineFixture, DrawingOntoASurfaceOfItsOwnLaysItOutAndKeepsTheWindowsSpacing)
{
    velmarine::Run& run = newRun("1 - 42");
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    const PlotScaling before = run.view;
    app.log.clear();

    RecordingSurface page(12240, 15840);  // a letter page
    ASSERT_TRUE(PlotData(run, app, false, false, &page));
    EXPECT_EQ(run.view, before);  // neither the recorded scale nor the spacing changed
    EXPECT_FALSE(page.persistent());
    EXPECT_TRUE(app.log.empty());
    // The page is laid out for the window: the frame's corners at the margins.
    const auto frame = page.lines().front();
    EXPECT_TRUE(frame.box);
    EXPECT_NEAR(page.userToTwipsY(frame.y2), 5 * RecordingSurface::kLineHeight, 0.5);
    EXPECT_EQ(spectrumLines(page).size(), 7u);

    // Neither a window nor a surface: nothing to draw on.
    EXPECT_FALSE(PlotData(run, app, false, false, nullptr));
}

// The sample database's detectors overlap: its first InGaAs channel (1600 nm) lies below the last Ge one
// (1671.875 nm), so the polyline steps back once. Zoomed so that an edge falls in the overlap, nothing of the
// step may be drawn past the frame, on the window's box or on a page.
struct OverlapCase {
    const char* name;
    float minX, maxX;
};

void PrintTo(const OverlapCase& c, std::ostream* out)
{
    *out << c.name << " (" << c.minX << " to " << c.maxX << " nm)";
}

class SampleOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(SampleOverlap, NothingIsDrawnOutsideTheFrame)
{
    const OverlapCase& c = GetParam();
    FakePlotApplication app;
    test::ScriptedPrompt prompt;
    Database database(prompt);
    ASSERT_TRUE(database.open(VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit"));
    const auto row = database.read(1);
    ASSERT_TRUE(row.has_value());
    app.database.x.assign(row->wavelengths.begin(), row->wavelengths.end());
    app.database.y.assign(row->values.begin(), row->values.end());
    ASSERT_GT(app.database.x[31], app.database.x[32]);  // the step back

    auto made = std::make_unique<velmarine::Run>();
    made->setId("1 - 400000020");
    made->testType = 1;
    velmarine::Run& run = app.add(std::move(made));
    ASSERT_TRUE(PlotData(run, app, true, true, nullptr));
    run.view.resetView(c.minX, c.maxX, 0, 0.25, app.database.x.front(), app.database.x.back());
    ASSERT_EQ(run.view.minX, c.minX);
    ASSERT_EQ(run.view.maxX, c.maxX);

    RecordingSurface* box = app.boxOf(run.id());
    fitScaleToData(*box, " I/F", run.view.maxX, run.view.minX, run.view.maxY, run.view.minY);
    recordScale(run, *box, app.unitCnv());
    RecordingSurface page(8391, 11906);
    for (RecordingSurface* surface : {box, &page}) {
        surface->clearLog();
        ASSERT_TRUE(PlotData(run, app, surface == box, false, surface));
        const float tolX = (run.view.maxX - run.view.minX) * 1e-5f, tolY = (run.view.maxY - run.view.minY) * 1e-5f;
        int drawn = 0;
        for (const auto& l : surface->lines()) {
            EXPECT_GE(std::min(l.x1, l.x2), run.view.minX - tolX) << l;
            EXPECT_LE(std::max(l.x1, l.x2), run.view.maxX + tolX) << l;
            EXPECT_GE(std::min(l.y1, l.y2), run.view.minY - tolY) << l;
            EXPECT_LE(std::max(l.y1, l.y2), run.view.maxY + tolY) << l;
            ++drawn;
        }
        EXPECT_GT(drawn, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, SampleOverlap,
                         ::testing::Values(OverlapCase{"right_edge_in_the_overlap", 1000, 1650},
                                           OverlapCase{"left_edge_in_the_overlap", 1620, 2200},
                                           OverlapCase{"both_edges_in_the_overlap", 1605, 1665}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ScaleRecord, SaveAndApplyRoundTrip)
{
    auto run = test::makeRun({800, 2500}, {0.2f, 0.5f});
    run->view.minX = 800;
    run->view.maxX = 2500;
    run->view.minY = 0;
    run->view.maxY = 0.525f;
    RecordingSurface box(14400, 10800);
    box.Scale(-100, 0.9f, 2700, -0.4f);
    recordScale(*run, box, 1.0f);
    EXPECT_EQ(run->view.ScaleL, -100);
    EXPECT_EQ(run->view.ScaleT, 0.9f);
    EXPECT_EQ(run->view.ScaleW, 2800);
    EXPECT_EQ(run->view.ScaleH, box.scaleHeight());
    EXPECT_GT(run->view.XBigTick, 0);
    EXPECT_EQ(run->unitFactor, 1.0f);

    RecordingSurface other;
    applyRecordedScale(*run, other);
    EXPECT_EQ(other.scaleLeft(), box.scaleLeft());
    EXPECT_EQ(other.scaleTop(), box.scaleTop());
    EXPECT_EQ(other.scaleWidth(), box.scaleWidth());
    EXPECT_EQ(other.scaleHeight(), box.scaleHeight());
}

}  // namespace
}  // namespace velmarine
