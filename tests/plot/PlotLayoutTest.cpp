// The scale that maps a data window onto a surface with label margins.

#include "plot/PlotLayout.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmarine {
namespace {

using test::RecordingSurface;
constexpr float kChar = RecordingSurface::kCharWidth;
constexpr float kLine = RecordingSurface::kLineHeight;

TEST(fitScaleToData, DataRectangleFillsTheAreaInsideTheMargins)
{
    RecordingSurface surface(14400, 10800);
    fitScaleToData(surface, " I/F", 2500, 800, 0.525f, 0);
    // Left margin: " I/F" and "=100.00=" (maxY below 100); right: one line; top 5 lines, bottom 14.5.
    const float L = 4 * kChar + 8 * kChar, R = 14400 - kLine, T = 5 * kLine, B = 10800 - 14.5f * kLine;
    EXPECT_NEAR(surface.twipsToUserX(L), 800, 1e-3);
    EXPECT_NEAR(surface.twipsToUserX(R), 2500, 1e-3);
    EXPECT_NEAR(surface.twipsToUserY(T), 0.525f, 1e-6);
    EXPECT_NEAR(surface.twipsToUserY(B), 0, 1e-6);
    EXPECT_LT(surface.scaleHeight(), 0);  // y grows upwards
}

TEST(fitScaleToData, WideNumbersAndAMissingLabelChangeTheLeftMargin)
{
    RecordingSurface surface(14400, 10800);
    fitScaleToData(surface, "", 2500, 800, 150, 0);
    // 200 twips for the missing label, "==65535=" for a top of 100 or more.
    EXPECT_NEAR(surface.userToTwipsX(800), 200 + 8 * kChar, 0.05);

    fitScaleToData(surface, " I/F", 2500, 800, 99.9f, 0);
    EXPECT_NEAR(surface.userToTwipsX(800), 4 * kChar + 8 * kChar, 0.05);
}

TEST(fitScaleToData, TheOuterSizeSpansTheInnerArea)
{
    // A bordered box: the scale maps the outer width onto the inner area, as the box's own scale does.
    RecordingSurface surface(7335, 3735, 30);
    fitScaleToData(surface, " I/F", 2000, 1000, 1, 0);
    EXPECT_NEAR(surface.scaleWidth() / (1000.0f / (7335 - kLine - 12 * kChar)), 7335, 0.5);
}

struct DegenerateCase {
    const char* what;
    float outerW, outerH, maxX, minX, maxY, minY;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DegenerateCase& c, std::ostream* os)
{
    *os << c.what;
}

class SDPScaleDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(SDPScaleDegenerate, StaysFiniteAndUsable)
{
    const DegenerateCase c = GetParam();
    RecordingSurface surface(c.outerW, c.outerH);
    fitScaleToData(surface, " I/F", c.maxX, c.minX, c.maxY, c.minY);
    for (float v : {surface.scaleLeft(), surface.scaleTop(), surface.scaleWidth(), surface.scaleHeight()}) {
        EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
    EXPECT_GT(surface.scaleWidth(), 0) << c.what;
    EXPECT_LT(surface.scaleHeight(), 0) << c.what;
    // Drawing at the window's corners reaches the surface with finite coordinates.
    surface.line(c.minX, c.minY, c.maxX, c.maxY);
    surface.setCurrentX(c.minX);
    surface.setCurrentY(c.minY);
    surface.printText("text");
    if (std::isfinite(c.minX) && std::isfinite(c.maxX) && std::isfinite(c.minY) && std::isfinite(c.maxY)) {
        ASSERT_EQ(surface.lines().size(), 1u) << c.what;
        EXPECT_TRUE(std::isfinite(surface.lines()[0].x1) && std::isfinite(surface.lines()[0].y2)) << c.what;
        ASSERT_EQ(surface.texts().size(), 1u) << c.what;
    }
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(Cases, SDPScaleDegenerate,
                         ::testing::Values(DegenerateCase{"no width", 14400, 10800, 1000, 1000, 1, 0},
                                           DegenerateCase{"no height", 14400, 10800, 2000, 1000, 0.3f, 0.3f},
                                           DegenerateCase{"a point", 14400, 10800, 1000, 1000, 0.3f, 0.3f},
                                           DegenerateCase{"reversed x", 14400, 10800, 450, 500, 1, 0},
                                           DegenerateCase{"not a number", 14400, 10800, kNaN, 1000, 1, kNaN},
                                           DegenerateCase{"infinite", 14400, 10800, kInf, 1000, 1, -kInf},
                                           DegenerateCase{"huge values one apart", 14400, 10800, 1e30f, 1e30f, 1, 0},
                                           DegenerateCase{"smaller than its margins", 600, 400, 2000, 1000, 1, 0},
                                           DegenerateCase{"no size at all", 0, 0, 2000, 1000, 1, 0}));

}  // namespace
}  // namespace velmarine
