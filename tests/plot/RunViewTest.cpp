/*
 * Checks how a run's default plot window is chosen from its samples and how an explicit zoom is
 * clamped. Each DefaultWindow case loads wavelengths and values into a Run, calls resetView with a
 * Y scale factor and compares the four window edges exactly. Each Limits case calls window.zoomTo
 * with two corners and a wavelength range. Both suites also check that nothing outside the window
 * changes. Cases are named by a sentence that readableName turns into a test name, and PrintTo
 * shows that sentence in failures.
 */
#include "plot/RunView.h"
#include "model/Run.h"
#include "plot/DefaultView.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace velmarine {
namespace {

// One resetView example: the samples, the Y scale factor passed to resetView, and the window it
// must yield.
struct WindowCase {
    const char* name;
    std::vector<float> wavelengths;
    std::vector<float> values;
    float yScal;
    float minX, maxX, minY, maxY;
};

// Returns n evenly spaced values from `from` to `to`, both included; ramp(800, 2500, 5) gives 800,
// 1225, 1650, 2075, 2500. Every call here passes n of 3 or more.
std::vector<float> ramp(float from, float to, int n)
{
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(n - 1));
    }
    return v;
}

// Lets gtest print a case by its sentence in failure messages.
void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

class DefaultWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(DefaultWindow, ChosenFromTheSamples)
{
    const WindowCase& c = GetParam();
    velmarine::Run run;
    const auto n = static_cast<std::int32_t>(c.wavelengths.size());
    // Noise is all zeros; the run must accept the data, or the window checks below would test
    // nothing.
    ASSERT_TRUE(run.setData(c.wavelengths, c.values, std::vector<float>(c.wavelengths.size()), {}, n, 0));
    // resetView returns true when it set a window. The mixed-sign case shows the rule: values -0.1
    // to 0.3 have centre 0.1 and half-height 0.2, which 1.05 scales to 0.21, giving -0.11 to 0.31.
    ASSERT_TRUE(resetView(run, c.yScal));
    // Exact: the float arithmetic is part of the result (a zoom back to the same window must give it again).
    EXPECT_EQ(run.view.window.minX, c.minX) << c.name;
    EXPECT_EQ(run.view.window.maxX, c.maxX) << c.name;
    EXPECT_EQ(run.view.window.minY, c.minY) << c.name;
    EXPECT_EQ(run.view.window.maxY, c.maxY) << c.name;
    EXPECT_LT(run.view.window.minX, run.view.window.maxX);
    EXPECT_LT(run.view.window.minY, run.view.window.maxY);
    // Only the window changes.
    RunView others = run.view;
    // With the window zeroed, equality with a default RunView shows that every other field still
    // has its default value.
    others.window.minX = others.window.maxX = others.window.minY = others.window.maxY = 0;
    EXPECT_EQ(others, RunView{});
}

// Positive data keep a zero bottom. A 1e10 value counts only in the first point, and then the top
// stops at 15. Too narrow an X range becomes 50 nm ending at the last wavelength and kept within
// 500 to 3000 nm: a run from 1000 to 1020 nm gets 970 to 1020.
INSTANTIATE_TEST_SUITE_P(
    Examples, DefaultWindow,
    ::testing::Values(
        WindowCase{"positive values start at zero", ramp(800, 2500, 64), ramp(0.2f, 0.5f, 64), 1.05f, 800, 2500, 0,
                   0.525f},
        WindowCase{"mixed signs widen about the centre",
                   ramp(800, 2500, 5),
                   {-0.1f, 0.3f, 0, 0.1f, 0.2f},
                   1.05f,
                   800,
                   2500,
                   -0.11f,
                   0.31f},
        WindowCase{
            "flat negative values", ramp(800, 2500, 4), {-0.4f, -0.4f, -0.4f, -0.4f}, 1.05f, 800, 2500, -0.405f, 0.01f},
        WindowCase{"wavelengths below 500 nm are cut", ramp(400, 2600, 12), ramp(0.2f, 0.3f, 12), 1.05f, 500, 2600, 0,
                   0.315f},
        WindowCase{"a narrow range ends at the last wavelength",
                   ramp(1000, 1020, 3),
                   {0.1f, 0.2f, 0.3f},
                   1.05f,
                   970,
                   1020,
                   0,
                   0.315f},
        WindowCase{"wide reset", ramp(900, 1900, 3), {0.1f, 0.5f, 0.3f}, 2.0f, 900, 1900, 0, 1.0f},
        WindowCase{"markers after the first point are skipped",
                   {900, 1200, 1500, 1900},
                   {0.1f, 1e10f, 0.3f, -1e10f},
                   1.05f,
                   900,
                   1900,
                   0,
                   0.315f},
        WindowCase{
            "a marker in the first point is taken", {900, 1000, 1900}, {1e10f, 0.2f, 0.3f}, 1.05f, 900, 1900, 0, 15},
        WindowCase{"a run ending below 500 nm gets 500 to 550", ramp(300, 450, 8), ramp(0.2f, 0.3f, 8), 1.05f, 500, 550,
                   0, 0.315f},
        WindowCase{"a run ending at 500 nm gets 500 to 550", ramp(300, 500, 8), ramp(0.2f, 0.3f, 8), 1.05f, 500, 550, 0,
                   0.315f},
        WindowCase{"a run beyond 3000 nm gets 2950 to 3000", ramp(3100, 3300, 8), ramp(0.2f, 0.3f, 8), 1.05f, 2950,
                   3000, 0, 0.315f},
        WindowCase{"one point: 50 nm ending at its wavelength", {1500}, {0.25f}, 1.05f, 1450, 1500, 0, 0.2625f}),
    [](const ::testing::TestParamInfo<WindowCase>& info) { return test::readableName(info.param.name); });

// A run without samples makes resetView fail and keeps whatever window it had.
TEST(DefaultWindow, NoSamplesLeaveTheWindowAlone)
{
    velmarine::Run run;
    run.view.window.minX = 1;
    EXPECT_FALSE(resetView(run, 1.05f));
    EXPECT_EQ(run.view.window.minX, 1.0f);
}

// One zoomTo example: corners (x1, y1) and (x2, y2) in any order, the wavelength limits, and the
// expected window.
struct LimitCase {
    const char* name;
    double x1, x2, y1, y2, xlimLo, xlimHi;
    float minX, maxX, minY, maxY;
};

void PrintTo(const LimitCase& c, std::ostream* out)
{
    *out << c.name;
}

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, KeepTheWindowInsideTheFixedRange)
{
    const LimitCase& c = GetParam();
    RunView view;
    // Non-default values outside the window, checked afterwards to show that zoomTo writes only
    // the window.
    view.scale.width = 123;
    view.xTicks.minorPerMajor = 5;
    view.window.zoomTo({c.x1, c.x2, c.y1, c.y2}, {c.xlimLo, c.xlimHi});
    EXPECT_EQ(view.window.minX, c.minX) << c.name;
    EXPECT_EQ(view.window.maxX, c.maxX) << c.name;
    EXPECT_EQ(view.window.minY, c.minY) << c.name;
    EXPECT_EQ(view.window.maxY, c.maxY) << c.name;
    EXPECT_EQ(view.scale.width, 123.0f);
    EXPECT_EQ(view.xTicks.minorPerMajor, 5);
}

// Narrow spans widen about their centre: 1200 to 1210 has centre 1205 and becomes 1180 to 1230 (50
// nm), and a flat 0.2 becomes 0.195 to 0.205 (0.01 high). The edges are compared as exact floats,
// so the centre's rounding to float shows in the expected values.
INSTANTIATE_TEST_SUITE_P(
    Examples, Limits,
    ::testing::Values(
        LimitCase{"corners in any order", 2000, 1000, 0.5, 0.1, 800, 2500, 1000, 2000, 0.1f, 0.5f},
        LimitCase{"cut to the run's wavelengths", 700, 2700, 0, 1, 800, 2500, 800, 2500, 0, 1},
        LimitCase{"at least 50 nm about the centre", 1200, 1210, 0, 1, 800, 2500, 1180, 1230, 0, 1},
        LimitCase{"never beyond 3000 nm", 2000, 3500, 0, 1, 800, 4000, 2000, 3000, 0, 1},
        LimitCase{"at least 0.01 high", 1000, 2000, 0.2, 0.2, 800, 2500, 1000, 2000, 0.195f, 0.205f},
        LimitCase{"top and bottom within 15", 1000, 2000, 20, 30, 800, 2500, 1000, 2000, 14.99f, 15},
        LimitCase{"bottom not below -15", 1000, 2000, -40, -20, 800, 2500, 1000, 2000, -15, 0.01f},
        LimitCase{"limits crossing below 500 nm", 100, 200, 0, 1, 100, 200, 500, 550, 0, 1},
        LimitCase{"limits crossing beyond 3000 nm", 3200, 3400, 0, 1, 3100, 3500, 2950, 3000, 0, 1},
        LimitCase{"a run ending between 500 and 550 nm keeps the room it has", 400, 520, 0, 1, 400, 520, 500, 520, 0,
                  1},
        // A widened window's edges are taken from its centre rounded to a float: 1069.55005 is
        // that centre, and the left edge lies exactly 50 nm below it (1019.54999 if the centre
        // were kept in double).
        LimitCase{"narrow window about a float centre", 1044, 1045.1, 0, 1, 800, 2500, 1019.55005f, 1069.55005f, 0, 1},
        LimitCase{"narrow window whose left edge falls below 2048 nm", 2064.3, 2067.5, 0, 1, 800, 2500, 2040.8999f,
                  2090.8999f, 0, 1},
        LimitCase{"narrow window near 500 nm", 517.2, 533.6, 0, 1, 400, 2500, 500.400024f, 550.400024f, 0, 1},
        LimitCase{"low window about a float centre", 1000, 2000, 0.123, 0.127, 800, 2500, 1000, 2000, 0.120000012f,
                  0.13000001f},
        LimitCase{"low window about 1", 1000, 2000, 1.0, 1.005, 800, 2500, 1000, 2000, 0.997500062f, 1.00750005f}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return test::readableName(info.param.name); });

}  // namespace
}  // namespace velmarine
