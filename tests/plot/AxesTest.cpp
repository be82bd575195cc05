// Tick spacing, label formats and the drawing of frame, grid, ticks and labels.

#include "plot/Axes.h"
#include "model/NumberText.h"
#include "plot/PlotLayout.h"
#include "plot/RunView.h"
#include "support/RecordingSurface.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velmarine {
namespace {

using test::RecordingSurface;

struct NiceTickCase {
    float size, factor;
    float majorStep;
    int minorPerMajor;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NiceTickCase& c, std::ostream* os)
{
    *os << "size " << c.size << " factor " << c.factor;
}

class NiceTickTest : public ::testing::TestWithParam<NiceTickCase> {};

TEST_P(NiceTickTest, SmallestOneTwoFiveStepOfTwiceTheSize)
{
    const NiceTickCase c = GetParam();
    const AxisTicks t = niceStep(c.size, c.factor);
    EXPECT_FLOAT_EQ(t.majorStep, c.majorStep);
    EXPECT_EQ(t.minorPerMajor, c.minorPerMajor);
}

INSTANTIATE_TEST_SUITE_P(Examples, NiceTickTest,
                         ::testing::Values(NiceTickCase{70, 1, 200, 10},         // t 140: p 100, m 1.4
                                           NiceTickCase{0.02f, 1, 0.05f, 5},     // t 0.04: p 0.01, m 4
                                           NiceTickCase{500, 1, 1000, 5},        // t 1000, whatever the log gives
                                           NiceTickCase{50, 1, 100, 5},          // t 100
                                           NiceTickCase{0.5f, 1, 1, 5},          // t 1: m 1
                                           NiceTickCase{2.5f, 1, 5, 5},          // t 5: m 5
                                           NiceTickCase{3, 1, 10, 5},            // t 6: m 6 goes to 10
                                           NiceTickCase{-70, 1, 200, 10},        // the size's sign does not matter
                                           NiceTickCase{35, 2, 100, 10},         // t 140, spacing 200 / factor
                                           NiceTickCase{0.0003f, 1, 0.001f, 5},  // t 0.0006: m 6 goes to 10
                                           // A step of exactly 2 x 10^n stays 2 x 10^n, in ten little ticks;
                                           // just above it goes to 5 x 10^n.
                                           NiceTickCase{1, 1, 2, 10},            // t 2
                                           NiceTickCase{100, 1, 200, 10},        // t 200
                                           NiceTickCase{0.1f, 1, 0.2f, 10},      // t 0.2
                                           NiceTickCase{0.001f, 1, 0.002f, 10},  // t 0.002
                                           NiceTickCase{1.0001f, 1, 5, 5},       // t 2.0002
                                           NiceTickCase{0.99999f, 1, 2, 10}      // t 1.99998
                                           ));

TEST(NiceTick, NoSizeOrNoFactorGivesNoSpacing)
{
    EXPECT_EQ(niceStep(0, 1).majorStep, 0);
    EXPECT_EQ(niceStep(10, 0).majorStep, 0);
    EXPECT_EQ(niceStep(NAN, 1).majorStep, 0);
    EXPECT_EQ(niceStep(INFINITY, 1).majorStep, 0);
}

TEST(YLabelDecimals, OneMoreDecimalPerDecadeDownToFour)
{
    EXPECT_EQ(yLabelDecimals(5), 0);
    EXPECT_EQ(yLabelDecimals(1), 0);
    EXPECT_EQ(yLabelDecimals(0.5f), 1);
    EXPECT_EQ(yLabelDecimals(0.1f), 1);
    EXPECT_EQ(yLabelDecimals(0.05f), 2);
    EXPECT_EQ(yLabelDecimals(0.01f), 2);
    EXPECT_EQ(yLabelDecimals(0.002f), 3);
    EXPECT_EQ(yLabelDecimals(0.001f), 3);
    EXPECT_EQ(yLabelDecimals(0.0005f), 4);
}

// The spacing the program chooses for labelled ticks `decimal` apart (1, 2 or 5 x 10^n), as niceStep makes it:
// the float product of the digit and the power of ten, which can be an ulp off the float nearest the decimal.
float chosenSpacing(double decimal)
{
    const AxisTicks t = niceStep(static_cast<float>(decimal * 0.45), 1.0f);
    EXPECT_NEAR(t.majorStep, decimal, decimal * 1e-6);
    return t.majorStep;
}

struct AxisTicksCase {
    const char* name;
    const char* lo;  // window edges as the decimals a user would read
    const char* hi;
    double spacing;
    std::int32_t little;
    std::size_t count;                // all ticks, both edges included when a tick lies on them
    std::vector<std::string> labels;  // the labelled ticks, with as many decimals as the spacing needs
};

void PrintTo(const AxisTicksCase& c, std::ostream* out)
{
    *out << c.name;
}

class AxisTicksTest : public ::testing::TestWithParam<AxisTicksCase> {};

TEST_P(AxisTicksTest, EveryTickFromEdgeToEdge)
{
    const AxisTicksCase& c = GetParam();
    const float lo = std::stof(c.lo), hi = std::stof(c.hi);
    const float spacing = chosenSpacing(c.spacing);
    const auto ticks = axisTicks(lo, hi, spacing, c.little);

    ASSERT_EQ(ticks.size(), c.count);
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(c.spacing) - 1e-9)));
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i].position, lo);
        EXPECT_LE(ticks[i].position, hi);
        if (i > 0) {
            EXPECT_GT(ticks[i].position, ticks[i - 1].position);
            EXPECT_EQ(ticks[i].j, (ticks[i - 1].j + 1) % c.little);
        }
        if (ticks[i].j == 0) {
            labels.push_back(formatRounded(ticks[i].position, decimals));
        }
    }
    EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, AxisTicksTest,
    ::testing::Values(
        // Labelled ticks on both edges of the narrowest window at the top of the range and elsewhere.
        AxisTicksCase{"top window by 0.002",
                      "14.99",
                      "15",
                      0.002,
                      10,
                      51,
                      {"14.990", "14.992", "14.994", "14.996", "14.998", "15.000"}},
        AxisTicksCase{"top window by 0.005", "14.99", "15", 0.005, 5, 11, {"14.990", "14.995", "15.000"}},
        AxisTicksCase{"top window by 0.001",
                      "14.99",
                      "15",
                      0.001,
                      5,
                      51,
                      {"14.990", "14.991", "14.992", "14.993", "14.994", "14.995", "14.996", "14.997", "14.998",
                       "14.999", "15.000"}},
        AxisTicksCase{"0.15 to 0.16 by 0.002",
                      "0.15",
                      "0.16",
                      0.002,
                      10,
                      51,
                      {"0.150", "0.152", "0.154", "0.156", "0.158", "0.160"}},
        AxisTicksCase{"0.15 to 0.16 by 0.005", "0.15", "0.16", 0.005, 5, 11, {"0.150", "0.155", "0.160"}},
        AxisTicksCase{"bottom window by 0.002",
                      "-15",
                      "-14.99",
                      0.002,
                      10,
                      51,
                      {"-15.000", "-14.998", "-14.996", "-14.994", "-14.992", "-14.990"}},
        AxisTicksCase{"across zero by 0.05", "-0.1", "0.1", 0.05, 5, 21, {"-0.10", "-0.05", "0.00", "0.05", "0.10"}},
        // A step of exactly 2 x 10^n is divided into ten.
        AxisTicksCase{"0.2 to 0.8 by 0.2", "0.2", "0.8", 0.2, 10, 31, {"0.2", "0.4", "0.6", "0.8"}},
        AxisTicksCase{"1 to 3 by 2", "1", "3", 2, 10, 11, {"2"}},
        AxisTicksCase{"800 to 2400 nm by 200",
                      "800",
                      "2400",
                      200,
                      10,
                      81,
                      {"800", "1000", "1200", "1400", "1600", "1800", "2000", "2200", "2400"}},
        // Edges between ticks: only the ticks inside.
        AxisTicksCase{"default window by 0.05",
                      "0",
                      "0.525",
                      0.05,
                      5,
                      53,
                      {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25", "0.30", "0.35", "0.40", "0.45", "0.50"}},
        AxisTicksCase{
            "zoomed between ticks", "0.1234", "0.2345", 0.02, 10, 56, {"0.14", "0.16", "0.18", "0.20", "0.22"}},
        AxisTicksCase{"narrow window between ticks",
                      "14.9913",
                      "14.9997",
                      0.002,
                      10,
                      42,
                      {"14.992", "14.994", "14.996", "14.998"}},
        AxisTicksCase{"800 to 2500 nm by 200",
                      "800",
                      "2500",
                      200,
                      10,
                      86,
                      {"800", "1000", "1200", "1400", "1600", "1800", "2000", "2200", "2400"}}),
    [](const ::testing::TestParamInfo<AxisTicksCase>& info) { return test::readableName(info.param.name); });

// A 10 x 7.5 inch surface laid out for a window, as a plot window would.
struct AxesFixture : ::testing::Test {
    RecordingSurface surface{14400, 10800};
    RunView view;

    void layOut(float minX, float maxX, float minY, float maxY)
    {
        view.window.minX = minX;
        view.window.maxX = maxX;
        view.window.minY = minY;
        view.window.maxY = maxY;
        fitScaleToData(surface, " I/F", maxX, minX, maxY, minY);
    }
    // Tolerances of positions read back from twips.
    float tolX() const { return (view.window.maxX - view.window.minX) * 1e-5f; }
    float tolY() const { return (view.window.maxY - view.window.minY) * 1e-5f; }

    bool isVertical(const RecordingSurface::LineCall& l) const { return std::fabs(l.x1 - l.x2) <= tolX(); }
    bool isHorizontal(const RecordingSurface::LineCall& l) const { return std::fabs(l.y1 - l.y2) <= tolY(); }
};

TEST_F(AxesFixture, TickSpacingFollowsTheLabelSizeOnTheSurface)
{
    layOut(800, 2500, 0, 0.525f);
    chooseTicks(surface, view);
    // "2500.0" is 600 twips, 78.5 nm at this scale: labelled ticks every 200 nm, ten intervals each.
    EXPECT_FLOAT_EQ(view.xTicks.majorStep, 200);
    EXPECT_EQ(view.xTicks.minorPerMajor, 10);
    // A text line is 200 twips, 0.0152 in I/F: labelled ticks every 0.05, five intervals each.
    EXPECT_FLOAT_EQ(view.yTicks.majorStep, 0.05f);
    EXPECT_EQ(view.yTicks.minorPerMajor, 5);
}

TEST_F(AxesFixture, WavelengthAxisFrom800To2500)
{
    layOut(800, 2500, 0, 0.525f);
    view.xTicks.majorStep = 200;
    view.xTicks.minorPerMajor = 10;
    view.yTicks.majorStep = 0.1f;
    view.yTicks.minorPerMajor = 5;
    const Rgb colour{1, 1, 1};
    drawAxes(surface, view, colour);

    const auto lines = surface.lines();
    ASSERT_FALSE(lines.empty());
    // The frame first, as a box over the window.
    EXPECT_TRUE(lines[0].box);
    EXPECT_NEAR(lines[0].x1, 800, tolX());
    EXPECT_NEAR(lines[0].y1, 0, tolY());
    EXPECT_NEAR(lines[0].x2, 2500, tolX());
    EXPECT_NEAR(lines[0].y2, 0.525f, tolY());

    // Grid: dotted verticals over the whole height at 800, 1000, ... 2400 (800 lies on the frame).
    std::vector<float> grid;
    std::vector<std::pair<float, float>> little;  // position, top
    for (const auto& l : lines) {
        EXPECT_EQ(l.colour, colour);
        if (l.box || !isVertical(l)) {
            continue;
        }
        EXPECT_NEAR(l.y1, 0, tolY());
        if (l.style == DrawStyle::Dotted) {
            EXPECT_NEAR(l.y2, 0.525f, tolY());
            grid.push_back(l.x1);
        } else {
            little.emplace_back(l.x1, l.y2);
        }
    }
    ASSERT_EQ(grid.size(), 9u);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        EXPECT_NEAR(grid[i], 800 + 200 * static_cast<float>(i), tolX());
    }
    // Little ticks every 20 nm from 820 to 2500, those at 900, 1100, ... 2500 twice as long.
    ASSERT_EQ(little.size(), 77u);
    std::size_t k = 0;
    for (int position = 820; position <= 2500; position += 20) {
        if (position % 200 == 0) {
            continue;
        }
        ASSERT_LT(k, little.size());
        EXPECT_NEAR(little[k].first, static_cast<float>(position), tolX()) << position;
        const float top = (position % 200 == 100) ? 0.03f * 0.525f : 0.015f * 0.525f;
        EXPECT_NEAR(little[k].second, top, tolY()) << position;
        ++k;
    }

    // Labels centred under the big ticks, their tops half a line below the frame.
    const float halfH = -surface.textHeight("+-0.123456789E") / 2;
    std::vector<RecordingSurface::TextCall> labels;
    for (const auto& t : surface.texts()) {
        if (std::fabs(t.y - (0 - halfH)) <= tolY()) {
            labels.push_back(t);
        }
    }
    ASSERT_EQ(labels.size(), 9u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float position = 800 + 200 * static_cast<float>(i);
        EXPECT_EQ(labels[i].text, std::to_string(static_cast<int>(position)));
        EXPECT_NEAR(labels[i].x, position - surface.textWidth(labels[i].text) / 2, tolX());
    }
    EXPECT_EQ(surface.drawStyle(), DrawStyle::Solid);
}

TEST_F(AxesFixture, TitlesAndIFAxis)
{
    layOut(800, 2500, 0, 0.525f);
    view.xTicks.majorStep = 200;
    view.xTicks.minorPerMajor = 10;
    view.yTicks.majorStep = 0.1f;
    view.yTicks.minorPerMajor = 5;
    drawAxes(surface, view, Rgb{1, 1, 1});
    const auto texts = surface.texts();
    ASSERT_GE(texts.size(), 2u);

    // " I/F" from the surface's left edge, its top at mid height; the wavelength title centred 1.5 lines down.
    EXPECT_EQ(texts[0].text, " I/F");
    EXPECT_NEAR(texts[0].x, surface.scaleLeft(), tolX());
    EXPECT_NEAR(texts[0].y, 0.2625f, tolY());
    EXPECT_EQ(texts[1].text, "Wavelength, nm");
    const float halfH = -surface.textHeight("+-0.123456789E") / 2;
    EXPECT_NEAR(texts[1].x, 1650 - surface.textWidth("Wavelength, nm") / 2, tolX());
    EXPECT_NEAR(texts[1].y, -3 * halfH, tolY());

    // I/F labels "0.0" ... "0.5", ending at the frame, centred on their ticks.
    const float h = -surface.textHeight("+-0.123456789E");
    std::vector<RecordingSurface::TextCall> labels;
    for (const auto& t : texts) {
        if (std::fabs(t.x + surface.textWidth(t.text) - 800) <= tolX()) {
            labels.push_back(t);
        }
    }
    const std::vector<std::string> expected = {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"};
    ASSERT_EQ(labels.size(), expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].text, expected[i]);
        EXPECT_NEAR(labels[i].y, 0.1f * static_cast<float>(i) + h / 2, tolY());
    }

    // Horizontal grid at each label; little ticks every 0.02, all short with five intervals.
    int grid = 0, little = 0;
    for (const auto& l : surface.lines()) {
        if (l.box || !isHorizontal(l)) {
            continue;
        }
        EXPECT_NEAR(l.x1, 800, tolX());
        if (l.style == DrawStyle::Dotted) {
            EXPECT_NEAR(l.x2, 2500, tolX());
            ++grid;
        } else {
            EXPECT_NEAR(l.x2, 0.015f * 2500 + 0.985f * 800, tolX());
            ++little;
        }
    }
    EXPECT_EQ(grid, 6);
    EXPECT_EQ(little, 21);
}

TEST_F(AxesFixture, TicksExactlyOnTheEdgesAreDrawn)
{
    layOut(1000, 2000, 0.2f, 0.8f);
    view.xTicks.majorStep = 500;
    view.xTicks.minorPerMajor = 5;
    view.yTicks.majorStep = 0.2f;
    view.yTicks.minorPerMajor = 5;
    drawAxes(surface, view, Rgb{1, 1, 1});
    std::vector<float> gridX, gridY;
    for (const auto& l : surface.lines()) {
        if (l.style != DrawStyle::Dotted) {
            continue;
        }
        (isVertical(l) ? gridX : gridY).push_back(isVertical(l) ? l.x1 : l.y1);
    }
    ASSERT_EQ(gridX.size(), 3u);
    EXPECT_NEAR(gridX.front(), 1000, tolX());
    EXPECT_NEAR(gridX.back(), 2000, tolX());
    ASSERT_EQ(gridY.size(), 4u);
    EXPECT_NEAR(gridY.front(), 0.2f, tolY());
    EXPECT_NEAR(gridY.back(), 0.8f, tolY());
}

TEST_F(AxesFixture, LabelledTicksOnTheTopEdgeAreLabelled)
{
    struct Window {
        float minY, maxY;
        const char* top;
    };
    for (const Window w : {Window{14.99f, 15, "15.000"}, Window{0.15f, 0.16f, "0.160"}}) {
        surface.clearLog();
        layOut(1000, 1050, w.minY, w.maxY);
        view.xTicks.majorStep = 10;
        view.xTicks.minorPerMajor = 5;
        view.yTicks.majorStep = chosenSpacing(0.002);
        view.yTicks.minorPerMajor = 10;
        drawAxes(surface, view, Rgb{1, 1, 1});
        const auto texts = surface.textStrings();
        EXPECT_NE(std::find(texts.begin(), texts.end(), w.top), texts.end()) << w.top;
        const auto lines = surface.lines();
        const auto topGrid = std::find_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.style == DrawStyle::Dotted && isHorizontal(l) && std::fabs(l.y1 - w.maxY) <= tolY();
        });
        EXPECT_NE(topGrid, lines.end()) << w.top;
    }
}

TEST_F(AxesFixture, LabelFormatsFollowTheSpacing)
{
    // Wavelength spacing below 1: one decimal. I/F spacing 0.05: two decimals, negative values signed.
    layOut(501, 503, -0.1f, 0.1f);
    view.xTicks.majorStep = 0.5f;
    view.xTicks.minorPerMajor = 5;
    view.yTicks.majorStep = 0.05f;
    view.yTicks.minorPerMajor = 5;
    drawAxes(surface, view, Rgb{1, 1, 1});
    std::vector<std::string> texts = surface.textStrings();
    for (const char* label : {"501.0", "501.5", "502.0", "502.5", "503.0", "-0.10", "-0.05", "0.00", "0.05", "0.10"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    }
}

TEST_F(AxesFixture, AStaleOrMissingSpacingDrawsNoTicksAndDoesNotHang)
{
    layOut(800, 2500, 0, 0.5f);
    view.xTicks.majorStep = 0;  // never computed
    view.xTicks.minorPerMajor = 0;
    view.yTicks.majorStep = 1e-9f;  // far too fine for the window
    view.yTicks.minorPerMajor = 5;
    drawAxes(surface, view, Rgb{1, 1, 1});
    // Frame and titles only.
    EXPECT_EQ(surface.lines().size(), 1u);
    EXPECT_EQ(surface.textStrings(), (std::vector<std::string>{" I/F", "Wavelength, nm"}));
}

}  // namespace
}  // namespace velmarine
