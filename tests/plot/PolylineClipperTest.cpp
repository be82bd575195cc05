// The spectrum's line segments, clipped to the data window.

#include "plot/RunDrawing.h"
#include "support/PlotFakes.h"
#include "support/RecordingSurface.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace velmarine {
namespace {

using test::RecordingSurface;

struct Segment {
    float x1, y1, x2, y2;
};

struct ClipCase {
    const char* what;
    float lastX, lastY, x, y;
    std::vector<Segment> drawn;
};

void PrintTo(const ClipCase& c, std::ostream* out)
{
    *out << c.what;
}

// Window 1000 to 2000 nm, I/F 0 to 1, on a surface scaled exactly to it.
class PolylineClip : public ::testing::TestWithParam<ClipCase> {
protected:
    void SetUp() override
    {
        run = test::makeRun({1000, 2000}, {0.5f, 0.5f});
        run->view.window.minX = 1000;
        run->view.window.maxX = 2000;
        run->view.window.minY = 0;
        run->view.window.maxY = 1;
        surface.setScale(900, 1.5f, 2100, -0.5f);
    }
    std::unique_ptr<velmarine::Run> run;
    RecordingSurface surface{14400, 10800};
};

// Whether a drawn line lies in the window 1000 to 2000 nm, 0 to 1 (positions come back from twips: within
// a few ulps).
bool inWindow(const RecordingSurface::LineCall& l)
{
    const auto inX = [](float x) { return x >= 1000 - 1e-3f && x <= 2000 + 1e-3f; };
    const auto inY = [](float y) { return y >= -1e-6f && y <= 1 + 1e-6f; };
    return inX(l.x1) && inX(l.x2) && inY(l.y1) && inY(l.y2);
}

TEST_P(PolylineClip, DrawsWhatLiesInTheWindow)
{
    const ClipCase c = GetParam();
    PolylineClipper clipper(surface, run->view.window, run->plotColors());
    clipper.start(c.lastX, std::vector<float>{c.lastY});
    clipper.lineTo(c.x, std::vector<float>{c.y});

    const auto lines = surface.lines();
    ASSERT_EQ(lines.size(), c.drawn.size()) << c.what;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].x1, c.drawn[i].x1, 0.01) << c.what;
        EXPECT_NEAR(lines[i].y1, c.drawn[i].y1, 1e-5) << c.what;
        EXPECT_NEAR(lines[i].x2, c.drawn[i].x2, 0.01) << c.what;
        EXPECT_NEAR(lines[i].y2, c.drawn[i].y2, 1e-5) << c.what;
        EXPECT_EQ(lines[i].colour, run->plotColors()[0]) << c.what;
        EXPECT_EQ(lines[i].style, DrawStyle::Solid) << c.what;
    }
    for (const auto& l : lines) {
        EXPECT_TRUE(inWindow(l)) << c.what << ": " << l;
    }
    // Drawn or not, this point is the previous one now: the next segment starts there.
    surface.clearLog();
    clipper.lineTo(1500, std::vector<float>{0.5f});
    if (c.x >= 1000 && c.x <= 2000 && c.y >= 0 && c.y <= 1) {
        ASSERT_EQ(surface.lines().size(), 1u) << c.what;
        EXPECT_NEAR(surface.lines()[0].x2, c.x, 0.01) << c.what;
        EXPECT_NEAR(surface.lines()[0].y2, c.y, 1e-5) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineClip,
    ::testing::Values(
        // Inside: drawn from this point back to the previous one.
        ClipCase{"inside", 1100, 0.5f, 1200, 0.7f, {{1200, 0.7f, 1100, 0.5f}}},
        ClipCase{"on the edges", 1000, 0, 2000, 1, {{2000, 1, 1000, 0}}},
        // One end above: cut at maxY at the interpolated wavelength, drawn from the lower end.
        ClipCase{"rising above", 1100, 0.5f, 1200, 1.5f, {{1100, 0.5f, 1150, 1}}},
        ClipCase{"falling from above", 1100, 1.5f, 1200, 0.5f, {{1200, 0.5f, 1150, 1}}},
        ClipCase{"one end below", 1100, -0.5f, 1200, 0.5f, {{1150, 0, 1200, 0.5f}}},
        ClipCase{"both above", 1100, 1.2f, 1200, 1.5f, {}}, ClipCase{"both below", 1100, -1.2f, 1200, -0.5f, {}},
        // Above to below: cut at both edges.
        ClipCase{"above to below", 1100, 2, 1200, -1, {{1166.667f, 0, 1133.333f, 1}}},
        ClipCase{"below to above", 1100, -1, 1200, 2, {{1133.333f, 0, 1166.667f, 1}}},
        ClipCase{"equal values above", 1100, 2, 1200, 2, {}}, ClipCase{"equal values below", 1100, -2, 1200, -2, {}},
        // Touching an edge from outside draws nothing.
        ClipCase{"from maxY upwards", 1100, 1, 1200, 3, {}}, ClipCase{"from below up to minY", 1100, -3, 1200, 0, {}},
        // No cutting in x: a segment reaching outside the wavelength range is not drawn at all.
        ClipCase{"previous left of minX", 950, 0.5f, 1050, 0.5f, {}},
        ClipCase{"this one right of maxX", 1950, 0.5f, 2050, 0.5f, {}},
        ClipCase{"exactly at minX and maxX", 1000, 0.2f, 2000, 0.4f, {{2000, 0.4f, 1000, 0.2f}}},
        ClipCase{"across the whole window", 900, 0.5f, 2100, 0.5f, {}},
        // Backwards (the detectors overlap, so the polyline steps back once): the same rule from either end.
        ClipCase{"backwards inside", 1900, 0.5f, 1100, 0.7f, {{1100, 0.7f, 1900, 0.5f}}},
        ClipCase{"backwards from maxX to minX", 2000, 0.2f, 1000, 0.4f, {{1000, 0.4f, 2000, 0.2f}}},
        ClipCase{"backwards from right of maxX", 2050, 0.5f, 1950, 0.5f, {}},
        ClipCase{"backwards to left of minX", 1050, 0.5f, 950, 0.5f, {}},
        ClipCase{"backwards across the whole window", 2100, 0.5f, 900, 0.5f, {}},
        ClipCase{"backwards, right of maxX and cut at maxY", 2050, 1.5f, 1950, 0.5f, {}},
        ClipCase{"backwards, cut at maxY", 1200, 0.5f, 1100, 1.5f, {{1200, 0.5f, 1150, 1}}},
        ClipCase{"backwards, cut at both", 1200, -1, 1100, 2, {{1166.667f, 0, 1133.333f, 1}}},
        ClipCase{"backwards, both right of maxX", 2100, 0.5f, 2050, 0.5f, {}},
        ClipCase{"backwards, both left of minX", 950, 0.5f, 900, 0.5f, {}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return test::readableName(info.param.what); });

// Every pair of ends from a grid that straddles all four edges, in both directions: whatever is drawn lies in
// the window.
TEST_F(PolylineClip, NoDrawnPointLeavesTheWindow)
{
    const float xs[] = {900, 999.9f, 1000, 1000.1f, 1500, 1999.9f, 2000, 2000.1f, 2100};
    const float ys[] = {-1, -0.001f, 0, 0.001f, 0.5f, 0.999f, 1, 1.001f, 2};
    int drawn = 0;
    for (const float lastX : xs) {
        for (const float x : xs) {
            for (const float lastY : ys) {
                for (const float y : ys) {
                    surface.clearLog();
                    PolylineClipper clipper(surface, run->view.window, run->plotColors());
                    clipper.start(lastX, std::vector<float>{lastY});
                    clipper.lineTo(x, std::vector<float>{y});
                    for (const auto& l : surface.lines()) {
                        ++drawn;
                        EXPECT_TRUE(inWindow(l))
                            << "(" << lastX << ", " << lastY << ") to (" << x << ", " << y << "): " << l;
                    }
                }
            }
        }
    }
    EXPECT_GT(drawn, 0);
}

TEST(PolylineClipper, StartDrawsNothingAndTheNextSegmentsBeginThere)
{
    auto run = test::makeRun({1000, 2000}, {0.5f, 0.5f});
    run->view = {};
    run->view.window.maxX = 3000;
    run->view.window.maxY = 1;
    RecordingSurface surface;
    surface.setScale(0, 1.5f, 3000, -1.5f);
    PolylineClipper clipper(surface, run->view.window, run->plotColors());
    clipper.start(1234, std::vector<float>{0.25f, 0.75f});
    EXPECT_TRUE(surface.lines().empty());
    clipper.lineTo(1300, std::vector<float>{0.3f, 0.7f});
    const auto lines = surface.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].x2, 1234, 0.01);
    EXPECT_NEAR(lines[0].y2, 0.25f, 1e-5);
    EXPECT_NEAR(lines[1].x2, 1234, 0.01);
    EXPECT_NEAR(lines[1].y2, 0.75f, 1e-5);
}

TEST(PolylineClipper, EachSeriesInItsOwnColour)
{
    auto run = test::makeRun({1000, 2000}, {0.5f, 0.5f});
    run->view.window.minX = 1000;
    run->view.window.maxX = 2000;
    run->view.window.minY = 0;
    run->view.window.maxY = 1;
    RecordingSurface surface;
    surface.setScale(900, 1.5f, 2100, -0.5f);
    PolylineClipper clipper(surface, run->view.window, run->plotColors());
    clipper.start(1100, std::vector<float>{0.1f, 0.2f, 0.3f});
    clipper.lineTo(1200, std::vector<float>{0.2f, 5.0f, 0.4f});  // the second series leaves the window
    const auto lines = surface.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].colour, run->plotColors()[0]);
    EXPECT_EQ(lines[1].colour, run->plotColors()[1]);
    EXPECT_NEAR(lines[1].y2, 1, 1e-5);  // cut at maxY
    EXPECT_EQ(lines[2].colour, run->plotColors()[2]);
}

}  // namespace
}  // namespace velmarine
