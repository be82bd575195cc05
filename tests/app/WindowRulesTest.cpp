#include "app/WindowRules.h"
#include "app/MainWindowDesign.h"
#include "ui/PlotWindowLayout.h"

#include <QRect>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace velmarine::app {
using ui::TwipsMapping;
namespace {

// The design: client area 5310 x 3825 below a menu bar and a title bar, list at (120, 1800) 5055 x 1980,
// separator line ending at x = 5160.
constexpr TwipsRect kDesignWindow{600, 400, 5430, 4530};
constexpr TwipsRect kDesignList{120, 1800, 5055, 1980};
constexpr int kLineRight = 5160;
constexpr int kLineY = 1800;

MainWindowLayout designLayout()
{
    return MainWindowLayout(kDesignWindow, kDesignList, {kLineRight, kLineY});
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
    // The design's title bar and menu bar (the gap less the list's 45 twips of margin) above a client area
    // that holds everything above the separator line.
    const int height = kLineY + gap - 45;
    EXPECT_EQ(layout.window(), (TwipsRect{0, 0, 19200, height}));
    // The list sits right of the buttons, from the top, with the design's bottom gap on two sides.
    EXPECT_EQ(layout.list(), (TwipsRect{kLineRight, 0, 19200 - (kLineRight + gap), height - gap}));
    EXPECT_EQ(layout.lastHeight(), height);
}

TEST(MainWindowPlacement, CompactStripIsNeverLowerThan1200Twips)
{
    // A window without title bar or menu bar: the controls need less than the strip's least height.
    MainWindowLayout layout({0, 0, 5310, 3825}, kDesignList, {kLineRight, 1000});
    layout.place({0, 0, 19200, 7200});
    EXPECT_EQ(layout.window().height, kCompactWindowHeight);
    EXPECT_EQ(layout.list().height, 1200 - 45);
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
    const int listHeight = layout.list().height;
    const int lower = layout.lastHeight() - (listHeight - 575);  // leaves a list of 575
    auto grow = layout.onResize(lower, false);
    ASSERT_TRUE(grow.has_value());
    EXPECT_EQ(*grow, lower + 100);
    EXPECT_EQ(layout.onResize(*grow, false), std::nullopt);
    EXPECT_EQ(layout.list().height, 675);
}

// The compact strip behind every frame a window system may draw, on screens of 96 and 144 logical DPI: the
// window is made as the main window makes it (the design's client area in whole pixels below a menu bar,
// inside a frame) and placed on a low work area. Every control above the list then lies inside the client
// area, the whole frame inside the work area, and a new plot window's frame below the main window's.
// Parameters: the title bar and borders in pixels, the logical DPI.
class CompactPlacementTest : public ::testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(CompactPlacementTest, ControlsInsideTheClientAreaAndThePlotWindowBelowTheStrip)
{
    const auto [framePixels, dpi] = GetParam();
    const TwipsMapping t{dpi, dpi};
    const int menuPixels = static_cast<int>(22 * dpi / 96);
    const int nonClient = framePixels + menuPixels;
    const int clientPixels = t.toPixelsY(design::kClientHeight);
    const TwipsRect window{0, 0, 5430, t.toTwipsY(clientPixels + nonClient)};
    // 1280 x 720 at 1.5 times (853 x 480), and a 1024 x 460 screen below a panel.
    for (const TwipsRect& workArea : {TwipsRect{0, 0, 12795, 7200}, TwipsRect{0, 450, 15360, 6450}}) {
        MainWindowLayout layout(window, design::kList, {design::kLineRight, design::kLineY});
        layout.place(workArea);
        const TwipsRect& placed = layout.window();
        EXPECT_EQ(placed.left, workArea.left);
        EXPECT_EQ(placed.top, workArea.top);
        EXPECT_EQ(placed.width, workArea.width);
        EXPECT_LE(placed.bottom(), workArea.bottom());

        // The client area as the window has it: the outer height in pixels less title bar, menu bar, borders.
        const int client = t.toPixelsY(placed.height) - nonClient;
        std::vector<TwipsRect> controls{design::kNavFrame, design::kSaveLabel, layout.list()};
        for (const auto& b : design::kFileButtons) {
            controls.push_back(b.rect);
        }
        for (const auto& b : design::kMainButtons) {
            controls.push_back(b.rect);
        }
        for (const TwipsRect& c : controls) {
            EXPECT_LE(ui::toPixels(t, c).bottom() + 1, client)
                << "control at " << c.left << "," << c.top << " in a client area " << client << " px high";
        }
        EXPECT_GE(layout.list().height, kMinListHeight);

        // A new plot window starts at the strip's outer bottom edge (as the window reads its top back) and
        // reaches down to the work area's bottom.
        const TwipsRect plot = ui::placeNewPlotWindow(workArea, placed.right(), placed.bottom(),
                                                      [&](int top) { return t.toTwipsY(t.toPixelsY(top)); });
        EXPECT_GE(t.toPixelsY(plot.top), t.toPixelsY(placed.bottom()));
        EXPECT_GE(plot.top, workArea.top + 1400 - 15);
        EXPECT_EQ(plot.bottom(), workArea.bottom());
        EXPECT_EQ(plot.left, workArea.left);
        EXPECT_EQ(plot.width, workArea.width);
    }
}

INSTANTIATE_TEST_SUITE_P(FramesAndDpis, CompactPlacementTest,
                         ::testing::Combine(::testing::Values(0, 27, 37, 45), ::testing::Values(96.0, 144.0)),
                         [](const auto& info) {
                             return "Frame" + std::to_string(std::get<0>(info.param)) + "Dpi" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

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
