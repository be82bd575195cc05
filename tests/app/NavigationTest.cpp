#include "app/Navigation.h"
#include "app/RunListRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace velmarine::app {
namespace {

using StepCase = std::tuple<int, int, std::optional<int>>;  // bar, value, step

class NavStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(NavStepTest, StepFollowsBarAndValue)
{
    const auto& [bar, value, step] = GetParam();
    EXPECT_EQ(navStep(bar, value), step);
}

INSTANTIATE_TEST_SUITE_P(Bars, NavStepTest,
                         ::testing::Values(StepCase{0, 9, 1}, StepCase{0, 11, -1}, StepCase{1, 9, 10},
                                           StepCase{2, 11, -100}, StepCase{3, 9, 1000}, StepCase{4, 9, 10000},
                                           StepCase{4, 11, -10000}, StepCase{0, 0, 10}, StepCase{2, 20, -1000},
                                           StepCase{4, 0, 100000}, StepCase{0, 10, std::nullopt},
                                           StepCase{4, 10, std::nullopt}, StepCase{5, 9, std::nullopt}));

TEST(NavTarget, NeverBelowOneAndNoUpperLimit)
{
    EXPECT_EQ(navTarget(1, 1), 2);
    EXPECT_EQ(navTarget(1, 10), 11);
    EXPECT_EQ(navTarget(1, -1), 1);
    EXPECT_EQ(navTarget(0, -1), 1);  // the reset after opening a database shows dataset 1
    EXPECT_EQ(navTarget(-1, -10000), 1);
    EXPECT_EQ(navTarget(5, -4), 1);
    EXPECT_EQ(navTarget(std::numeric_limits<int>::max(), 100000), std::numeric_limits<int>::max());
}

using SelectionCase = std::tuple<int, int, int>;  // remembered, count, selected

class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, AfterRefresh)
{
    const auto& [remembered, count, selected] = GetParam();
    EXPECT_EQ(selectionAfterRefresh(remembered, count), selected);
    EXPECT_EQ(runButtonsEnabled(selectionAfterRefresh(remembered, count)), selected >= 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionTest,
                         ::testing::Values(SelectionCase{-1, 0, -1},  // empty list
                                           SelectionCase{-1, 3, -1},  // nothing selected stays so
                                           SelectionCase{4, 4, 3},    // last line removed: previous line
                                           SelectionCase{2, 4, 2},    // middle line removed: same index
                                           SelectionCase{0, 0, -1},   // last remaining run removed
                                           SelectionCase{1, 3, 1},    // a run added at the end
                                           SelectionCase{7, 2, 1}));  // far past the end

}  // namespace
}  // namespace velmarine::app
