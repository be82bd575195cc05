#include "app/WindowRules.h"

#include <gtest/gtest.h>

namespace velmarine::app {
using ui::TwipsMapping;
namespace {

// The design: client area 5310 x 3825 below a menu bar and a title bar, list at (120, 1800) 5055 x 1980,
// separator line ending at x = 5160.
constexpr TwipsRect kDesignWindow{600, 400, 5430, 4530};
constexpr TwipsRect kDesignList{120, 1800, 5055, 1980};
constexpr int kLineRight = 5160;

MainWindowLayout designLayout()
{
    return MainWindowLayout(kDesignWindow, kDesignList, kLineRight);
}

TEST(MainWindowPlacement, TallAboveSevenThousandTwoHundred)
{
    MainWindowLayout layout = designLayout();
    const TwipsRect workArea{0, 0, 21600, 7201};
    ASSERT_EQ(placementFor(workArea), Placement::Tall);
    layout.place(workArea);
    EXPECT_EQ(layout.window(), (TwipsRect{21600 - 5430, 0, 5430, 7201}));
    // The list takes the whole change in height and the rule has recorded the new height.
    EXPECT_EQ(layout.list(), (TwipsRect{120, 1800, 5055, 1980 + 7201 - 4530}));
    EXPECT_EQ(layout.lastHeight(), 7201);
}

TEST(MainWindowPlacement, TallFollowsAnOffsetWorkArea)
{
    MainWindowLayout layout = designLayout();
    layout.place({1000, 450, 20000, 15000});
    EXPECT_EQ(layout.window(), (TwipsRect{1000 + 20000 - 5430, 450, 5430, 15000}));
    EXPECT_EQ(layout.lastHeight(), 15000);
}

TEST(MainWindowPlacement, CompactAtExactlySevenThousandTwoHundred)
{
    MainWindowLayout layout = designLayout();
    const TwipsRect workArea{0, 0, 19200, 7200};
    ASSERT_EQ(placementFor(workArea), Placement::Compact);
    layout.place(workArea);
    const int gap = 4530 - (1800 + 1980);
    EXPECT_EQ(layout.window(), (TwipsRect{0, 0, 19200, 1200}));
    // The list sits right of the buttons, from the top, with the design's bottom gap on two sides.
    EXPECT_EQ(layout.list(), (TwipsRect{kLineRight, 0, 19200 - (kLineRight + gap), 1200 - gap}));
    EXPECT_EQ(layout.lastHeight(), 1200);
}

TEST(MainWindowResize, ListFollowsHeightAndWidthMovesNothing)
{
    MainWindowLayout layout = designLayout();
    EXPECT_EQ(layout.onResize(4530 + 300, false), std::nullopt);
    EXPECT_EQ(layout.list().height, 1980 + 300);
    layout.onWidthChange(9000);
    EXPECT_EQ(layout.list(), (TwipsRect{120, 1800, 5055, 2280}));
    EXPECT_EQ(layout.lastHeight(), 4830);
}

TEST(MainWindowResize, ShrinkBelowTheMinimumGrowsBackToExactly675)
{
    MainWindowLayout layout = designLayout();
    // 2000 twips less would leave a list of -20.
    auto grow = layout.onResize(4530 - 2000, false);
    ASSERT_TRUE(grow.has_value());
    EXPECT_EQ(*grow, 4530 - 2000 + 675 + 20);
    EXPECT_EQ(layout.lastHeight(), 4530);  // unchanged until the grown size arrives
    EXPECT_EQ(layout.onResize(*grow, false), std::nullopt);
    EXPECT_EQ(layout.list().height, kMinListHeight);
    EXPECT_EQ(layout.lastHeight(), *grow);
}

TEST(MainWindowResize, ExactlyTheMinimumIsAccepted)
{
    MainWindowLayout layout = designLayout();
    EXPECT_EQ(layout.onResize(4530 - (1980 - 675), false), std::nullopt);
    EXPECT_EQ(layout.list().height, 675);
}

TEST(MainWindowResize, MinimisedChangesNothingAndRestoreAppliesTheWholeChange)
{
    MainWindowLayout layout = designLayout();
    EXPECT_EQ(layout.onResize(300, true), std::nullopt);
    EXPECT_EQ(layout.list().height, 1980);
    EXPECT_EQ(layout.lastHeight(), 4530);
    EXPECT_EQ(layout.onResize(300, true), std::nullopt);
    // Restored at a larger height than before minimising: the change since the last fit is applied once.
    EXPECT_EQ(layout.onResize(5000, false), std::nullopt);
    EXPECT_EQ(layout.list().height, 1980 + 470);
    EXPECT_EQ(layout.lastHeight(), 5000);
}

TEST(MainWindowResize, CompactStripCanBeResizedLikeAnyWindow)
{
    MainWindowLayout layout = designLayout();
    layout.place({0, 0, 19200, 7200});
    const int listHeight = layout.list().height;  // 450: below the minimum, as the placement leaves it
    auto grow = layout.onResize(1300, false);
    ASSERT_TRUE(grow.has_value());
    EXPECT_EQ(*grow, 1300 + 675 - (listHeight + 100));
    EXPECT_EQ(layout.onResize(*grow, false), std::nullopt);
    EXPECT_EQ(layout.list().height, 675);
}

TEST(TwipsMapping, UsesTheLogicalDpiBothWays)
{
    const TwipsMapping standard{96, 96};
    EXPECT_EQ(standard.toPixelsX(1440), 96);
    EXPECT_EQ(standard.toPixelsY(5310), 354);
    EXPECT_EQ(standard.toTwipsX(354), 5310);
    const TwipsMapping large{144, 120};
    EXPECT_EQ(large.toPixelsX(1440), 144);
    EXPECT_EQ(large.toPixelsY(1440), 120);
    EXPECT_EQ(large.toTwipsY(120), 1440);
    EXPECT_EQ(large.toPixelsX(675), 68);  // 67.5 rounds away from zero
}

}  // namespace
}  // namespace velmarine::app
