// A run drawn on a surface: axes, the clipped spectrum, title and table; as its window shows it and on paper.

#include "plot/RunDrawing.h"
#include "database/Database.h"
#include "plot/DefaultView.h"
#include "plot/PlotLayout.h"
#include "plot/PrintedPage.h"
#include "plot/RecordedScale.h"
#include "plot/TextPrinter.h"
#include "support/PlotFakes.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velmarine {
namespace {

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

// A run of the eight points with its default window, as acquisition makes it, and the box of a new window.
struct RunDrawingFixture : ::testing::Test {
    std::unique_ptr<velmarine::Run> run = test::makeRun(wavelengths(), values());
    RecordingSurface box{7335, 3735};
    TextPrinter text;

    RunDrawingFixture() { resetView(*run, kDefaultMargin); }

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
    // As a new run's window: its box's scale recorded, then the run drawn.
    void drawNew()
    {
        recordScale(*run, box);
        drawRun(*run, box, text, {});
    }
};

TEST_F(RunDrawingFixture, ANewRunIsDrawnWholeWithTitleAndTable)
{
    // Default window (800 to 2500 nm, I/F 0 to 0.525).
    EXPECT_EQ(run->sampleCount(), 8);
    EXPECT_FLOAT_EQ(run->view.window.minX, 800);
    EXPECT_FLOAT_EQ(run->view.window.maxX, 2500);
    EXPECT_FLOAT_EQ(run->view.window.minY, 0);
    EXPECT_FLOAT_EQ(run->view.window.maxY, 0.525f);

    drawNew();
    // The box's scale and tick spacing are recorded.
    EXPECT_EQ(run->view.scale.left, box.scaleLeft());
    EXPECT_EQ(run->view.scale.top, box.scaleTop());
    EXPECT_EQ(run->view.scale.width, box.scaleWidth());
    EXPECT_EQ(run->view.scale.height, box.scaleHeight());
    EXPECT_GT(run->view.xTicks.majorStep, 0);
    EXPECT_GT(run->view.yTicks.majorStep, 0);
    EXPECT_TRUE(box.persistent());
    EXPECT_EQ(spectrumLines(box).size(), 7u);

    // Title two and a half lines below the frame, the table after it.
    const auto texts = box.texts();
    const auto title =
        std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Spectral Plot"; });
    ASSERT_NE(title, texts.end());
    const float h = -box.textHeight("123457890gy");
    EXPECT_NEAR(title->x, 800, 0.01);
    EXPECT_NEAR(title->y, 0 - 2.5f * h, 1e-5);
    ASSERT_NE(title + 1, texts.end());
    EXPECT_EQ((title + 1)->text.rfind("Channel", 0), 0u);
    EXPECT_NEAR((title + 1)->x, 800, 0.01);
    EXPECT_EQ(texts.back().text, "N.B. Statistics are for 7 out of 8 samples");
}

TEST_F(RunDrawingFixture, RedrawIntoTheWindowUsesTheRecordedScale)
{
    drawNew();
    const RunView before = run->view;

    // The window redraws after laying out: the box gets the recorded scale back and the run is drawn whole.
    box.resetToTwips();
    box.clearLog();
    drawShownRun(*run, box, text, false);
    EXPECT_EQ(box.scaleLeft(), before.scale.left);
    EXPECT_EQ(box.scaleWidth(), before.scale.width);
    EXPECT_EQ(spectrumLines(box).size(), 7u);
    EXPECT_EQ(run->view, before);
}

TEST_F(RunDrawingFixture, ARunOfOnePointDrawsNoLine)
{
    run = test::makeRun({1200}, {0.3f});
    resetView(*run, kDefaultMargin);
    drawNew();
    EXPECT_TRUE(spectrumLines(box).empty());
}

TEST_F(RunDrawingFixture, ASpikeOfTenToTheTenDrawsTwoSteepLinesCutAtTheTop)
{
    run = test::makeRun({1000, 1100, 1200, 1300}, {0.5f, 0.5f, 1e10f, 0.5f});
    resetView(*run, kDefaultMargin);
    recordScale(*run, box);
    // A window that ignores the spike (as resetView does for any point but the first): 0 to 1.
    run->view.window.minY = 0;
    run->view.window.maxY = 1;
    drawRun(*run, box, text, {});
    const auto lines = spectrumLines(box);
    ASSERT_EQ(lines.size(), 2u);
    // Up to the top edge (the spike pulled to 5.5, ten times the window about its centre)...
    EXPECT_NEAR(lines[0].x1, 1100, 0.01);
    EXPECT_NEAR(lines[0].y1, 0.5f, 1e-5);
    EXPECT_NEAR(lines[0].x2, 1110, 0.01);
    EXPECT_NEAR(lines[0].y2, 1, 1e-5);
    // ... and down from it.
    EXPECT_NEAR(lines[1].x1, 1300, 0.01);
    EXPECT_NEAR(lines[1].y1, 0.5f, 1e-5);
    EXPECT_NEAR(lines[1].x2, 1290, 0.01);
    EXPECT_NEAR(lines[1].y2, 1, 1e-5);
}

TEST_F(RunDrawingFixture, ADrawingNeverJoinsItsFirstPointToAnEarlierOne)
{
    drawNew();
    box.clearLog();
    drawRun(*run, box, text, {});
    for (const auto& l : spectrumLines(box)) {
        EXPECT_FALSE(l.x1 == 800 && l.x2 == 2500) << "joined the last point of the drawing before";
    }
    EXPECT_EQ(spectrumLines(box).size(), 7u);
}

TEST_F(RunDrawingFixture, ThePrintedPageIsLaidOutForTheRunAndKeepsTheWindowsSpacing)
{
    drawNew();
    const RunView before = run->view;

    RecordingSurface page(12240, 15840);  // a letter page
    ASSERT_TRUE(printPage(*run, text, false, page));
    EXPECT_EQ(run->view, before);  // neither the recorded scale nor the spacing changed
    EXPECT_FALSE(page.persistent());
    // The page is laid out for the window: the frame's corners at the margins.
    const auto frame = page.lines().front();
    EXPECT_TRUE(frame.box);
    EXPECT_NEAR(page.userToTwipsY(frame.y2), 5 * RecordingSurface::kLineHeight, 0.5);
    EXPECT_EQ(spectrumLines(page).size(), 7u);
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
    test::ScriptedPrompt prompt;
    Database database(prompt);
    ASSERT_TRUE(database.open(VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit"));
    const auto row = database.read(1);
    ASSERT_TRUE(row.has_value());
    const std::vector<float> xs(row->wavelengths.begin(), row->wavelengths.end());
    const std::vector<float> ys(row->values.begin(), row->values.end());
    ASSERT_GT(xs[31], xs[32]);  // the step back

    auto made = test::makeRun(xs, ys, "1 - 400000020");
    velmarine::Run& run = *made;
    resetView(run, kDefaultMargin);
    run.view.window.zoomTo({c.minX, c.maxX, 0, 0.25}, {xs.front(), xs.back()});
    ASSERT_EQ(run.view.window.minX, c.minX);
    ASSERT_EQ(run.view.window.maxX, c.maxX);

    TextPrinter text;
    RecordingSurface box(7335, 3735);
    RecordingSurface page(8391, 11906);
    drawAsWindow(run, box, text, false);
    ASSERT_TRUE(printPage(run, text, false, page));
    for (RecordingSurface* surface : {&box, &page}) {
        const float tolX = (run.view.window.maxX - run.view.window.minX) * 1e-5f,
                    tolY = (run.view.window.maxY - run.view.window.minY) * 1e-5f;
        int drawn = 0;
        for (const auto& l : surface->lines()) {
            EXPECT_GE(std::min(l.x1, l.x2), run.view.window.minX - tolX) << l;
            EXPECT_LE(std::max(l.x1, l.x2), run.view.window.maxX + tolX) << l;
            EXPECT_GE(std::min(l.y1, l.y2), run.view.window.minY - tolY) << l;
            EXPECT_LE(std::max(l.y1, l.y2), run.view.window.maxY + tolY) << l;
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
    run->view.window.minX = 800;
    run->view.window.maxX = 2500;
    run->view.window.minY = 0;
    run->view.window.maxY = 0.525f;
    RecordingSurface box(14400, 10800);
    box.setScale(-100, 0.9f, 2700, -0.4f);
    recordScale(*run, box);
    EXPECT_EQ(run->view.scale.left, -100);
    EXPECT_EQ(run->view.scale.top, 0.9f);
    EXPECT_EQ(run->view.scale.width, 2800);
    EXPECT_EQ(run->view.scale.height, box.scaleHeight());
    EXPECT_GT(run->view.xTicks.majorStep, 0);

    RecordingSurface other;
    applyRecordedScale(*run, other);
    EXPECT_EQ(other.scaleLeft(), box.scaleLeft());
    EXPECT_EQ(other.scaleTop(), box.scaleTop());
    EXPECT_EQ(other.scaleWidth(), box.scaleWidth());
    EXPECT_EQ(other.scaleHeight(), box.scaleHeight());
}

}  // namespace
}  // namespace velmarine
