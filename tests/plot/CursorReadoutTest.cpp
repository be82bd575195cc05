// The read-out under the mouse: which sample is nearest among those the window shows, and how it reads.

#include "plot/CursorReadout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace velmarine {
namespace {

// One case of the parameterised search: the cursor's x in nm, the window to search within, and the
// index into kWavelengths that must come back.
struct NearestCase {
    std::string name;
    double x;
    DataWindow window;           // only minX and maxX matter
    std::optional<int> channel;  // expected nearest, nullopt for none
};

// Google Test prints a parameter through this overload, so a failing case is shown by its name
// instead of as raw bytes.
void PrintTo(const NearestCase& c, std::ostream* os)
{
    *os << c.name;
}

// Four samples, not in wavelength order (a detector's channels need not be), one with a NaN wavelength.
const std::vector<float> kWavelengths{1000, 1100, 900, std::numeric_limits<float>::quiet_NaN(), 1300};
// Index-aligned with kWavelengths, one value per sample, so channel k must read back as
// kWavelengths[k] and kValues[k].
const std::vector<float> kValues{0.5f, 0.25f, 0.125f, 1, 2};

class NearestShownSampleTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestShownSampleTest, PicksTheNearestShownWavelength)
{
    const NearestCase& c = GetParam();
    // A series count of 1 means kValues holds one value per sample.
    const auto found = nearestShownSample(kWavelengths, kValues, 1, c.window, c.x);
    // Asserting presence first stops the test before an empty result could be dereferenced below.
    ASSERT_EQ(found.has_value(), c.channel.has_value());
    if (c.channel) {
        const auto k = static_cast<std::size_t>(*c.channel);
        EXPECT_EQ(*found, (NearestSample{*c.channel, kWavelengths[k], kValues[k]}));
    }
}

// Spans 500 to 3000 nm, so every finite wavelength is shown, and the NaN channel 3 is never
// picked, even at 2900 where 1300 (channel 4) wins.
constexpr DataWindow kWide{500, -1, 3000, 1};

// Worked cases: at 1040, 1000 is 40 away and 1100 is 60, so channel 0; at 1050 both are 50 away
// and channel 0 wins; at 600, 900 (channel 2) is nearest; with a window ending exactly at 1100,
// that sample still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestShownSampleTest,
    ::testing::Values(NearestCase{"OnASample", 1100, kWide, 1}, NearestCase{"Between", 1040, kWide, 0},
                      NearestCase{"TieGoesToTheLowerChannel", 1050, kWide, 0}, NearestCase{"BelowAll", 600, kWide, 2},
                      NearestCase{"BeyondAll", 2900, kWide, 4},
                      // The window hides 1300: the nearest shown one is taken even though 1300 is nearer.
                      NearestCase{"OutsideTheWindowIsSkipped", 1280, DataWindow{950, -1, 1150, 1}, 1},
                      NearestCase{"EdgesCount", 1280, DataWindow{950, -1, 1100, 1}, 1},
                      NearestCase{"NothingShown", 1200, DataWindow{1150, -1, 1250, 1}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// The values are interleaved per sample, so sample k's first series is at 2k. The nearest to 890
// is 900 (channel 1), whose first value is values[2] = 2.
TEST(NearestShownSampleTest, TakesTheFirstSeriesOfSeveral)
{
    const std::vector<float> wavelengths{800, 900};
    const std::vector<float> values{1, 10, 2, 20};  // two series per sample
    const auto found = nearestShownSample(wavelengths, values, 2, kWide, 890);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (NearestSample{1, 900, 2}));
}

// Only two samples have values, so 1000 nm is not considered even though it is exact, and 900
// (channel 1) is the nearest left.
TEST(NearestShownSampleTest, ValuesShorterThanTheWavelengthsStopTheSearch)
{
    const std::vector<float> wavelengths{800, 900, 1000};
    const std::vector<float> values{1, 2};
    // The arrow dereferences the result unchecked, so this expects a sample to be found.
    EXPECT_EQ(nearestShownSample(wavelengths, values, 1, kWide, 1000)->channel, 1);
}

struct TextCase {
    std::string name;
    double x;
    double y;
    std::optional<NearestSample> sample;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class CursorReadoutTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CursorReadoutTextTest, ReadsCompactly)
{
    const TextCase& c = GetParam();
    // The cases show the cursor wavelength with one decimal (1234.46 to 1234.5, 999.96 to 1000.0).
    // The value has at most four significant digits and switches to an exponent for tiny numbers.
    // The separator and channel part appear only with a sample.
    EXPECT_EQ(cursorReadoutText(c.x, c.y, c.sample), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CursorReadoutTextTest,
    ::testing::Values(TextCase{"WithSample", 1234.46, 0.12345, NearestSample{17, 1234.0f, 0.125f},
                               "1234.5 nm  0.1235 I/F \u2502 ch 17: 1234.0 nm 0.125"},
                      TextCase{"WithoutSample", 700.04, -2.5, std::nullopt, "700.0 nm  -2.5 I/F"},
                      TextCase{"NegativeZeroReadsAsZero", 999.96, -0.0, std::nullopt, "1000.0 nm  0 I/F"},
                      TextCase{"TinyValues", 1500, 0.0000123456, NearestSample{0, 1500, -0.0f},
                               "1500.0 nm  1.235e-05 I/F \u2502 ch 0: 1500.0 nm 0"},
                      TextCase{"NaNValue", 900, 1, NearestSample{3, 900, std::numeric_limits<float>::quiet_NaN()},
                               "900.0 nm  1 I/F \u2502 ch 3: 900.0 nm nan"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmarine
