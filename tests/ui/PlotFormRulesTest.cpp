// The plot window's rules without a display: where a new window goes, what a resize does, and the mouse
// rescaling's state machine.

#include "plot/RunView.h"
#include "ui/PlotWindowLayout.h"
#include "ui/RescaleDrag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace velmarine::ui {
namespace {

using Step = PlotWindowLayout::Step;

constexpr float kBh = 255;  // button height

// ---------------------------------------------------------------------------------------------------------------
// Placement

struct PlacementCase {
    std::string name;
    TwipsRect workArea;
    int mainLeft;
    int mainBottom;
    TwipsRect expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, NewWindowGoesBesideTheMainWindowOrBelowIt)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(placeNewPlotWindow(c.workArea, c.mainLeft, c.mainBottom), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WorkAreas, PlacementTest,
    ::testing::Values(
        // Taller than 7200: from the work area's left edge to the main window, as high as the work area.
        // The main window's bottom edge plays no part: the windows stand side by side.
        PlacementCase{"Tall", {0, 0, 19200, 14400}, 15000, 14400, {0, 0, 15000, 14400}},
        PlacementCase{"JustTall", {0, 0, 19200, 7201}, 15000, 7201, {0, 0, 15000, 7201}},
        PlacementCase{"TallWithPanels", {900, 450, 18000, 13500}, 15000, 13950, {900, 450, 14100, 13500}},
        // 7200 or less: from the work area's left, 1400 below its top (or below the main window when that
        // ends lower), full width, down to its bottom.
        PlacementCase{"ExactlyCompact", {0, 0, 19200, 7200}, 15000, 1200, {0, 1400, 19200, 5800}},
        PlacementCase{"Compact", {0, 0, 12000, 6000}, 4000, 1400, {0, 1400, 12000, 4600}},
        PlacementCase{"CompactWithPanels", {600, 450, 12000, 6000}, 4000, 1650, {600, 1850, 12000, 4600}},
        PlacementCase{"CompactBelowATallerMainWindow", {0, 0, 12795, 7200}, 0, 2745, {0, 2745, 12795, 4455}},
        PlacementCase{
            "CompactWithPanelsBelowATallerMainWindow", {600, 450, 12000, 6000}, 0, 3300, {600, 3300, 12000, 3150}},
        // No room at all: a sliver the resize rules then grow.
        PlacementCase{"MainWindowAtTheLeftEdge", {0, 0, 19200, 14400}, 0, 14400, {0, 0, 1, 14400}},
        PlacementCase{"WorkAreaLowerThanTheStripTop", {0, 0, 19200, 1000}, 0, 1000, {0, 1400, 19200, 1}},
        PlacementCase{"MainWindowDownToTheBottom", {0, 0, 19200, 7200}, 0, 7200, {0, 7200, 19200, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(PlacementTest, StripHeightIsMeasuredFromTheTopAsTheWindowReadsItBack)
{
    // 1400 twips fall between two pixels at 96 DPI; the window sits at 1395.
    const TwipsRect window = placeNewPlotWindow({0, 0, 19200, 7200}, 15000, 0, [](int top) { return top / 15 * 15; });
    EXPECT_EQ(window.top, 1395);
    EXPECT_EQ(window.height, 7200 - 1395);
}

// ---------------------------------------------------------------------------------------------------------------
// Resize

// A layout through creation and its first layout at `width` x `height`, then a first real resize to the same
// size, so that the controls are where the rules put them.
PlotWindowLayout laidOut(float width, float height)
{
    PlotWindowLayout layout;
    layout.beginInitialize(7665, 4575);
    EXPECT_EQ(layout.onResize(width, height, false).step, Step::Laid);
    layout.endInitialize();
    EXPECT_EQ(layout.onResize(width, height, false).step, Step::FirstLayout);
    return layout;
}

TEST(PlotWindowLayoutTest, ResizesDuringCreationLayOutWithoutDrawingAndTheFirstOneAfterwardsOnlyRecords)
{
    PlotWindowLayout layout;
    layout.beginInitialize(7665, 4575);
    EXPECT_TRUE(layout.initializing());
    EXPECT_EQ(layout.refWidth(), 7665);
    EXPECT_EQ(layout.refHeight(), 4575);

    const auto during = layout.onResize(15000, 14400, false);
    EXPECT_EQ(during.step, Step::Laid);
    EXPECT_EQ(layout.button(CloseButton).top, 14400 - 3 * kBh);
    EXPECT_EQ(layout.plotBox().height, 14400 - 3.5f * kBh);
    EXPECT_EQ(layout.plotBox().width, 7335 + (15000 - 7665));

    layout.endInitialize();
    EXPECT_FALSE(layout.initializing());
    EXPECT_EQ(layout.refHeight(), 0);

    // The first layout records the size and moves nothing, even when the size differs.
    const ControlRect box = layout.plotBox();
    EXPECT_EQ(layout.onResize(15030, 14430, false).step, Step::FirstLayout);
    EXPECT_EQ(layout.refWidth(), 15030);
    EXPECT_EQ(layout.refHeight(), 14430);
    EXPECT_EQ(layout.plotBox(), box);

    // From then on every resize lays out and redraws.
    EXPECT_EQ(layout.onResize(15030, 14430, false).step, Step::Redraw);
}

TEST(PlotWindowLayoutTest, LayoutPutsTheButtonRowThreeButtonsAboveTheBottomAndGivesTheBoxEveryWidthChange)
{
    PlotWindowLayout layout = laidOut(7665, 4575);
    const ControlRect close = layout.button(CloseButton);
    const ControlRect print = layout.button(PrintButton);
    const ControlRect remove = layout.button(RemoveButton);
    const ControlRect box = layout.plotBox();

    ASSERT_EQ(layout.onResize(9000, 6000, false).step, Step::Redraw);
    EXPECT_EQ(layout.button(CloseButton).top, 6000 - 3 * kBh);
    EXPECT_EQ(layout.button(PrintButton).top, 6000 - 3 * kBh);
    EXPECT_EQ(layout.button(RemoveButton).top, 6000 - 3 * kBh);
    EXPECT_EQ(layout.plotBox().height, 6000 - 3.5f * kBh);
    EXPECT_EQ(layout.plotBox().top, box.top);
    EXPECT_EQ(layout.plotBox().left, box.left);
    EXPECT_EQ(layout.plotBox().width, box.width + 1335);
    EXPECT_EQ(layout.button(CloseButton).left, close.left);
    EXPECT_EQ(layout.button(PrintButton).left, print.left + 1335);
    EXPECT_EQ(layout.button(RemoveButton).left, remove.left + 1335);
    EXPECT_EQ(layout.button(RemoveButton).width, remove.width);
    EXPECT_EQ(layout.refWidth(), 9000);
    EXPECT_EQ(layout.refHeight(), 6000);
}

TEST(PlotWindowLayoutTest, ShrinkingBelowFiveButtonHeightsOfPlotGrowsBackToExactlyThatLimit)
{
    PlotWindowLayout layout = laidOut(15000, 14400);
    ASSERT_EQ(layout.onResize(15000, 14400, false).step, Step::Redraw);

    const auto grow = layout.onResize(15000, 1500, false);
    ASSERT_EQ(grow.step, Step::Grow);
    EXPECT_EQ(grow.width, 15000);
    EXPECT_EQ(grow.height, 8.5f * kBh);  // plot box 5 button heights + the 3.5 of the row below it
    // Nothing moved: the resize the growth causes lays out.
    EXPECT_EQ(layout.plotBox().height, 14400 - 3.5f * kBh);

    ASSERT_EQ(layout.onResize(grow.width, grow.height, false).step, Step::Redraw);
    EXPECT_EQ(layout.plotBox().height, 5 * kBh);
    EXPECT_EQ(layout.refHeight(), 2168);  // 2167.5 recorded in whole twips, the half to the even neighbour
}

TEST(PlotWindowLayoutTest, ShrinkingUntilPrintComesWithin200TwipsOfCloseGrowsBackToExactlyThatGap)
{
    PlotWindowLayout layout = laidOut(15000, 14400);
    ASSERT_EQ(layout.onResize(15000, 14400, false).step, Step::Redraw);
    const ControlRect close = layout.button(CloseButton);
    const float printLeft = layout.button(PrintButton).left;

    const auto grow = layout.onResize(3000, 14400, false);
    ASSERT_EQ(grow.step, Step::Grow);
    EXPECT_EQ(grow.height, 14400);
    EXPECT_EQ(grow.width, 15000 - (printLeft - (close.left + close.width + 200)));

    ASSERT_EQ(layout.onResize(grow.width, grow.height, false).step, Step::Redraw);
    EXPECT_EQ(layout.button(PrintButton).left, close.left + close.width + 200);
}

TEST(PlotWindowLayoutTest, PlotBoxKeepsAtLeast200TwipsOfWidth)
{
    // Buttons that never come close to each other leave the plot box's own rule to act.
    PlotWindowLayout layout({120, 0, 1000, 3735}, {600, 3840, 100, 255}, {3960, 3840, 100, 255},
                            {5640, 3840, 100, 255});
    layout.beginInitialize(7665, 4575);
    layout.endInitialize();
    ASSERT_EQ(layout.onResize(7665, 4575, false).step, Step::FirstLayout);

    const auto grow = layout.onResize(6000, 4575, false);
    ASSERT_EQ(grow.step, Step::Grow);
    EXPECT_EQ(grow.width, 7665 - 800);
    ASSERT_EQ(layout.onResize(grow.width, grow.height, false).step, Step::Redraw);
    EXPECT_EQ(layout.plotBox().width, 200);
}

// Every frame a window system may draw, in both placements: once laid out at the place it was given (grown
// where the rules say), the frame lies inside the work area and every control inside the client area, the
// button row at the design's distance from the client area's bottom edge.
struct FramePlacementCase {
    std::string name;
    int titlePixels;  // title bar and borders at 96 DPI
    TwipsRect workArea;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FramePlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class FramePlacementTest : public ::testing::TestWithParam<FramePlacementCase> {};

TEST_P(FramePlacementTest, FrameInsideTheWorkAreaAndControlsInsideTheClientArea)
{
    const FramePlacementCase& c = GetParam();
    const float frameHeight = static_cast<float>(c.titlePixels * 15);
    const float frameWidth = c.titlePixels == 0 ? 0.0f : 120.0f;
    PlotWindowLayout layout;
    layout.setFrame(frameWidth, frameHeight);
    const TwipsRect place = placeNewPlotWindow(c.workArea, 15000, c.workArea.top);
    EXPECT_GE(place.left, c.workArea.left);
    EXPECT_GE(place.top, c.workArea.top);
    EXPECT_LE(place.right(), c.workArea.right());
    EXPECT_LE(place.bottom(), c.workArea.bottom());

    layout.beginInitialize(7665, 4605);
    ASSERT_EQ(layout.onResize(static_cast<float>(place.width), static_cast<float>(place.height), false).step,
              Step::Laid);
    layout.endInitialize();

    const float clientWidth = static_cast<float>(place.width) - frameWidth;
    const float clientHeight = static_cast<float>(place.height) - frameHeight;
    const ControlRect controls[] = {layout.plotBox(), layout.button(CloseButton), layout.button(PrintButton),
                                    layout.button(RemoveButton)};
    for (const ControlRect& r : controls) {
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.left + r.width, clientWidth);
        EXPECT_LE(r.top + r.height, clientHeight);
    }
    EXPECT_EQ(layout.button(CloseButton).top, clientHeight - (4200 - 3840));
    EXPECT_EQ(layout.plotBox().height, clientHeight - 360 - kBh / 2);
}

INSTANTIATE_TEST_SUITE_P(Frames, FramePlacementTest,
                         ::testing::Values(FramePlacementCase{"NoFrameTall", 0, {0, 0, 28800, 16200}},
                                           FramePlacementCase{"DesignFrameTall", 27, {0, 0, 28800, 16200}},
                                           FramePlacementCase{"MetacityFrameTall", 37, {0, 0, 28800, 16200}},
                                           FramePlacementCase{"ThickFrameTall", 45, {0, 0, 28800, 16200}},
                                           FramePlacementCase{"NoFrameCompact", 0, {0, 0, 19200, 7200}},
                                           FramePlacementCase{"DesignFrameCompact", 27, {0, 0, 19200, 7200}},
                                           FramePlacementCase{"MetacityFrameCompact", 37, {450, 390, 19200, 7200}},
                                           FramePlacementCase{"ThickFrameCompact", 45, {0, 0, 19200, 7200}}),
                         [](const auto& info) { return info.param.name; });

struct MinimumCase {
    std::string name;
    float frameWidth, frameHeight;
    float minPlotHeight;  // from the plot's margins; 0 leaves the five button heights
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MinimumCase& c, std::ostream* os)
{
    *os << c.name;
}

class MinimumSizeTest : public ::testing::TestWithParam<MinimumCase> {};

// The minimum the window system is told is exactly the one the rules grow back to: at it the window is laid
// out, a twip less grows it back to it.
TEST_P(MinimumSizeTest, ToolkitMinimumIsWhereTheRulesStop)
{
    const MinimumCase& c = GetParam();
    PlotWindowLayout layout = laidOut(15000, 14400);
    layout.setFrame(c.frameWidth, c.frameHeight);
    layout.setMinPlotHeight(c.minPlotHeight);
    const float minWidth = layout.minOuterWidth();
    const float minHeight = layout.minOuterHeight();

    EXPECT_EQ(layout.onResize(minWidth, minHeight, false).step, Step::Redraw);
    EXPECT_EQ(layout.plotBox().height, std::max(5 * kBh, c.minPlotHeight));

    const auto lower = layout.onResize(minWidth, minHeight - 1, false);
    ASSERT_EQ(lower.step, Step::Grow);
    EXPECT_EQ(lower.height, minHeight);
    const auto narrower = layout.onResize(minWidth - 1, minHeight, false);
    ASSERT_EQ(narrower.step, Step::Grow);
    EXPECT_EQ(narrower.width, minWidth);
}

INSTANTIATE_TEST_SUITE_P(Frames, MinimumSizeTest,
                         ::testing::Values(MinimumCase{"DesignFrame", 60, 405, 0}, MinimumCase{"NoFrame", 0, 0, 0},
                                           MinimumCase{"TallFrame", 150, 675, 0},
                                           MinimumCase{"MarginsAboveFiveButtons", 60, 555, 3000},
                                           MinimumCase{"MarginsBelowFiveButtons", 60, 405, 1000}),
                         [](const auto& info) { return info.param.name; });

TEST(PlotWindowLayoutTest, RefusedGrowthLaysOutAtTheSizeTheWindowHas)
{
    PlotWindowLayout layout = laidOut(15000, 14400);
    ASSERT_EQ(layout.onResize(15000, 1500, false).step, Step::Grow);
    // The window system kept the window at 1500: laid out and drawn there, the box as high as it can be.
    ASSERT_EQ(layout.onResize(15000, 1500, false, false).step, Step::Redraw);
    EXPECT_EQ(layout.button(CloseButton).top, 1500 - 3 * kBh);
    EXPECT_EQ(layout.plotBox().height, 1500 - 3.5f * kBh);
    EXPECT_EQ(layout.refHeight(), 1500);
    // Even smaller than the row: the box has no height, never a negative one.
    ASSERT_EQ(layout.onResize(300, 300, false, false).step, Step::Redraw);
    EXPECT_EQ(layout.plotBox().height, 0);
    EXPECT_EQ(layout.plotBox().width, 0);
}

TEST(PlotWindowLayoutTest, MinimisedWindowIgnoresResizesAndRestoringAppliesTheWholeChange)
{
    PlotWindowLayout layout = laidOut(9000, 6000);
    ASSERT_EQ(layout.onResize(9000, 6000, false).step, Step::Redraw);
    const ControlRect box = layout.plotBox();

    EXPECT_EQ(layout.onResize(1, 1, true).step, Step::Nothing);
    EXPECT_EQ(layout.plotBox(), box);
    EXPECT_EQ(layout.refWidth(), 9000);

    ASSERT_EQ(layout.onResize(10000, 7000, false).step, Step::Redraw);
    EXPECT_EQ(layout.plotBox().width, box.width + 1000);
    EXPECT_EQ(layout.plotBox().height, 7000 - 3.5f * kBh);
}

// ---------------------------------------------------------------------------------------------------------------
// Mouse rescaling

struct Corner {
    float x, y;
};

struct DragCase {
    std::string name;
    Corner from, to;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DragCase& c, std::ostream* os)
{
    *os << c.name;
}

class RescaleDirectionTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(RescaleDirectionTest, EveryDirectionGivesTheSameBandAndTheSameZoom)
{
    const DragCase& c = GetParam();
    RescaleDrag drag;
    ASSERT_EQ(drag.mouseDown(Qt::LeftButton, Qt::NoModifier, c.from.x, c.from.y).kind,
              RescaleDrag::Press::Kind::Anchor);
    EXPECT_TRUE(drag.dragging());
    EXPECT_EQ(drag.band(), (RubberBand{c.from.x, c.from.y, 0, 0}));

    EXPECT_TRUE(drag.mouseMove(Qt::LeftButton, c.to.x, c.to.y));
    // Left is the smaller wavelength, top the larger I/F.
    EXPECT_EQ(drag.band(), (RubberBand{1000, 0.5f, 500, 0.25f}));

    const auto zoom = drag.mouseUp(Qt::LeftButton, c.to.x, c.to.y);
    EXPECT_FALSE(drag.dragging());
    ASSERT_TRUE(zoom.has_value());
    DataWindow window;
    window.zoomTo({zoom->x1, zoom->x2, zoom->y1, zoom->y2}, {800, 2500});
    EXPECT_EQ(window.minX, 1000);
    EXPECT_EQ(window.maxX, 1500);
    EXPECT_EQ(window.minY, 0.25f);
    EXPECT_EQ(window.maxY, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Directions, RescaleDirectionTest,
                         ::testing::Values(DragCase{"DownRight", {1000, 0.5f}, {1500, 0.25f}},
                                           DragCase{"UpLeft", {1500, 0.25f}, {1000, 0.5f}},
                                           DragCase{"DownLeft", {1500, 0.5f}, {1000, 0.25f}},
                                           DragCase{"UpRight", {1000, 0.25f}, {1500, 0.5f}}),
                         [](const auto& info) { return info.param.name; });

TEST(RescaleDragTest, ClickOrDragBackToTheAnchorsXOrYDoesNotZoom)
{
    RescaleDrag drag;
    drag.mouseDown(Qt::LeftButton, Qt::NoModifier, 1200, 0.3f);
    EXPECT_FALSE(drag.mouseUp(Qt::LeftButton, 1200, 0.3f).has_value());
    EXPECT_FALSE(drag.dragging());

    drag.mouseDown(Qt::LeftButton, Qt::NoModifier, 1200, 0.3f);
    drag.mouseMove(Qt::LeftButton, 1800, 0.3f);
    EXPECT_EQ(drag.band(), (RubberBand{1200, 0.3f, 600, 0}));
    EXPECT_FALSE(drag.mouseUp(Qt::LeftButton, 1800, 0.3f).has_value());

    drag.mouseDown(Qt::LeftButton, Qt::NoModifier, 1200, 0.3f);
    EXPECT_FALSE(drag.mouseUp(Qt::LeftButton, 1200, 0.1f).has_value());
}

struct ResetCase {
    std::string name;
    Qt::KeyboardModifiers modifiers;
    float yScal;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.name;
}

class RightClickTest : public ::testing::TestWithParam<ResetCase> {};

TEST_P(RightClickTest, ResetsWithShiftAloneChoosingTheWideSettings)
{
    RescaleDrag drag;
    const auto press = drag.mouseDown(Qt::RightButton, GetParam().modifiers, 1000, 0.2f);
    EXPECT_EQ(press.kind, RescaleDrag::Press::Kind::Reset);
    EXPECT_EQ(press.yScal, GetParam().yScal);
    EXPECT_FALSE(drag.dragging());
}

INSTANTIATE_TEST_SUITE_P(Modifiers, RightClickTest,
                         ::testing::Values(ResetCase{"Plain", Qt::NoModifier, 1.05f},
                                           ResetCase{"Shift", Qt::ShiftModifier, 2.0f},
                                           ResetCase{"Ctrl", Qt::ControlModifier, 1.05f},
                                           ResetCase{"Alt", Qt::AltModifier, 1.05f},
                                           ResetCase{"ShiftCtrl", Qt::ShiftModifier | Qt::ControlModifier, 2.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(RescaleDragTest, OnlyMovesWithTheLeftButtonAloneStretchTheBand)
{
    RescaleDrag drag;
    drag.mouseDown(Qt::LeftButton, Qt::NoModifier, 1000, 0.5f);
    // Left and right held: the band stays.
    EXPECT_FALSE(drag.mouseMove(Qt::LeftButton | Qt::RightButton, 2000, 0.1f));
    EXPECT_EQ(drag.band(), (RubberBand{1000, 0.5f, 0, 0}));
    // A right press while dragging resets without ending the drag; its release leaves the drag alone.
    EXPECT_EQ(drag.mouseDown(Qt::RightButton, Qt::NoModifier, 2000, 0.1f).kind, RescaleDrag::Press::Kind::Reset);
    EXPECT_FALSE(drag.mouseUp(Qt::RightButton, 2000, 0.1f).has_value());
    EXPECT_TRUE(drag.dragging());
    // The middle button does nothing at all.
    EXPECT_EQ(drag.mouseDown(Qt::MiddleButton, Qt::NoModifier, 2000, 0.1f).kind, RescaleDrag::Press::Kind::None);
    EXPECT_TRUE(drag.dragging());
    // A side button held with the left one does not stop the band.
    EXPECT_TRUE(drag.mouseMove(Qt::LeftButton | Qt::BackButton, 1200, 0.4f));

    EXPECT_TRUE(drag.mouseMove(Qt::LeftButton, 1400, 0.3f));
    const auto zoom = drag.mouseUp(Qt::LeftButton, 1400, 0.3f);
    ASSERT_TRUE(zoom.has_value());
    EXPECT_EQ(zoom->x1, 1000);
    EXPECT_EQ(zoom->x2, 1400);
}

TEST(RescaleDragTest, MovesAndReleasesWithoutADragDoNothingAndCancelEndsADragWithoutZoom)
{
    RescaleDrag drag;
    EXPECT_FALSE(drag.mouseMove(Qt::LeftButton, 1000, 0.5f));
    EXPECT_FALSE(drag.mouseUp(Qt::LeftButton, 1000, 0.5f).has_value());
    EXPECT_FALSE(drag.cancel());

    drag.mouseDown(Qt::LeftButton, Qt::NoModifier, 1000, 0.5f);
    drag.mouseMove(Qt::LeftButton, 1500, 0.2f);
    EXPECT_TRUE(drag.cancel());
    EXPECT_FALSE(drag.dragging());
    EXPECT_FALSE(drag.mouseMove(Qt::LeftButton, 1600, 0.1f));
    EXPECT_FALSE(drag.mouseUp(Qt::LeftButton, 1600, 0.1f).has_value());
}

}  // namespace
}  // namespace velmarine::ui
