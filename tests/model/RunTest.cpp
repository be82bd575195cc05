/*
 * Checks a run's identifier rules, its default plot colour table, and how sample arrays and the
 * series count are checked. setId takes effect only while no identifier has been set, whereas
 * overrideId always replaces it. Arrays given to setData may be longer than their counts but never
 * shorter, and the views returned afterwards are cut to the counts. The series count must stay
 * between 1 and 8 and fit the values the run holds.
 */
#include "model/Run.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmarine {
namespace {

// The second setId is ignored, and so is a setId after an override.
TEST(RunIdentity, IdIsWriteOnceAndOverrideReplacesIt)
{
    velmarine::Run run;
    EXPECT_EQ(run.id(), "");
    run.setId("1 - 100");
    run.setId("2 - 200");
    EXPECT_EQ(run.id(), "1 - 100");
    run.overrideId("[DUPE # 1]1 - 100");
    EXPECT_EQ(run.id(), "[DUPE # 1]1 - 100");
    run.setId("3 - 300");
    EXPECT_EQ(run.id(), "[DUPE # 1]1 - 100");
}

TEST(RunIdentity, OverrideBeforeAnyWriteAlsoCountsAsSet)
{
    velmarine::Run run;
    run.overrideId("x");
    run.setId("y");
    EXPECT_EQ(run.id(), "x");
}

// Nine colours in a fixed order; the last check also requires entry 0 to differ from a
// default-constructed Rgb.
TEST(RunColours, TableAsSetAtConstruction)
{
    const velmarine::Run run;
    const std::array<Rgb, 9> expected = {{{1, 1, 1},
                                          {255, 1, 1},
                                          {1, 128, 1},
                                          {1, 1, 255},
                                          {180, 180, 180},
                                          {255, 1, 255},
                                          {1, 180, 180},
                                          {255, 128, 128},
                                          {0, 0, 0}}};
    EXPECT_EQ(run.plotColors(), expected);
    EXPECT_NE(run.plotColors()[0], Rgb{});  // colour 0 is not pure black
}

TEST(RunSamples, ArraysAreSeenThroughTheCountsOnly)
{
    velmarine::Run run;
    // The facade's arrays carry one element more than the count.
    ASSERT_TRUE(run.setData({800, 900, 1000, 0}, {0.1f, 0.2f, 0.3f, 0}, {0.01f, 0.02f, 0.03f, 0}, {7, 8, 0}, 3, 2));
    // The views report the counts 3 and 2, not the vector sizes 4 and 3.
    EXPECT_EQ(run.sampleCount(), 3);
    EXPECT_EQ(run.rawCount(), 2);
    EXPECT_EQ(run.wavelengths().size(), 3u);
    EXPECT_EQ(run.values().size(), 3u);
    EXPECT_EQ(run.noise().size(), 3u);
    EXPECT_EQ(std::vector<float>(run.rawRow().begin(), run.rawRow().end()), (std::vector<float>{7, 8}));
    EXPECT_EQ(run.wavelength(0), 800.0f);
    EXPECT_EQ(run.wavelength(2), 1000.0f);
    EXPECT_EQ(run.wavelength(3), std::nullopt);  // the extra element is not a sample
    EXPECT_EQ(run.wavelength(-1), std::nullopt);
}

TEST(RunSamples, ArraysTooShortForTheCountsAreRefused)
{
    velmarine::Run run;
    ASSERT_TRUE(run.setData({1, 2}, {3, 4}, {5, 6}, {7}, 2, 1));
    // Each refused call below either makes one array shorter than its count or passes a negative
    // count.
    EXPECT_FALSE(run.setData({1}, {3, 4}, {5, 6}, {7}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3}, {5, 6}, {7}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5}, {7}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5, 6}, {}, 2, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5, 6}, {7}, -1, 1));
    EXPECT_FALSE(run.setData({1, 2}, {3, 4}, {5, 6}, {7}, 2, -1));
    // A refused call leaves the run as it was.
    EXPECT_EQ(run.sampleCount(), 2);
    EXPECT_EQ(run.wavelengths()[1], 2.0f);
}

TEST(RunSamples, SeriesStayWithinOneToEightAndWithinTheValuesHeld)
{
    velmarine::Run run;
    EXPECT_EQ(run.seriesCount(), 1);
    // Zero and nine fall outside 1 to 8; eight is accepted while the run holds no values at all.
    EXPECT_FALSE(run.setSeriesCount(0));
    EXPECT_FALSE(run.setSeriesCount(9));
    EXPECT_TRUE(run.setSeriesCount(8));
    EXPECT_TRUE(run.setSeriesCount(2));
    // Two series of two samples need four values.
    EXPECT_FALSE(run.setData({1, 2}, {10, 20, 30}, {0, 0}, {}, 2, 0));
    ASSERT_TRUE(run.setData({1, 2}, {10, 20, 30, 40}, {0, 0}, {}, 2, 0));
    EXPECT_EQ(run.values().size(), 4u);
    EXPECT_FALSE(run.setSeriesCount(3));  // only four values held
    EXPECT_TRUE(run.setSeriesCount(1));
    // Going back to one series cuts the values view to 2 samples × 1 series = 2 elements.
    EXPECT_EQ(run.values().size(), 2u);
    EXPECT_EQ(run.seriesCount(), 1);
}

}  // namespace
}  // namespace velmarine
