// The cursor read-out of the plot window: where the rules put its label (inside the gap between "Close" and
// "Print...", or nowhere), what it reads under the mouse, that it clears when the mouse leaves, and that the
// mouse tracking it needs leaves the rubber band zoom alone.

#include "PlotWindowHarness.h"
#include "QtTestSupport.h"
#include "plot/CursorReadout.h"
#include "ui/PlotWindowLayout.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace velmarine::ui::test {
namespace {

// ---------------------------------------------------------------------------------------------------------------
// The rule: the label's place for every size the layout allows

struct FrameCase {
    std::string name;
    float frameWidth, frameHeight;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadoutPlaceTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ReadoutPlaceTest, LabelLiesInTheGapAndInsideTheWindowOrNowhere)
{
    PlotWindowLayout layout;
    layout.setFrame(GetParam().frameWidth, GetParam().frameHeight);
    layout.beginInitialize(7665, 4575);
    layout.endInitialize();
    ASSERT_EQ(layout.onResize(15000, 14400, false).step, PlotWindowLayout::Step::FirstLayout);
    const float minWidth = layout.minOuterWidth();
    const float minHeight = layout.minOuterHeight();
    int shown = 0;
    int hidden = 0;
    for (float width = minWidth; width <= 30000; width += 37.5f) {
        for (const float height : {minHeight, minHeight + 1000, 20000.0f}) {
            ASSERT_EQ(layout.onResize(width, height, false).step, PlotWindowLayout::Step::Redraw) << width;
            const ControlRect& close = layout.button(CloseButton);
            const ControlRect& print = layout.button(PrintButton);
            const auto label = layout.readoutLabel();
            const float gap = print.left - (close.left + close.width);
            if (!label) {
                EXPECT_LT(gap, plotform::kMinReadoutWidth + 2 * plotform::kReadoutMargin) << width;
                ++hidden;
                continue;
            }
            ++shown;
            EXPECT_GE(label->width, plotform::kMinReadoutWidth);
            EXPECT_GE(label->left, close.left + close.width) << width;
            EXPECT_LE(label->left + label->width, print.left) << width;
            EXPECT_EQ(label->top, close.top);
            EXPECT_EQ(label->height, close.height);
            EXPECT_GE(label->top, 0);
            EXPECT_LE(label->top + label->height, height - layout.frameHeight()) << height;
            EXPECT_LE(label->left + label->width, width - layout.frameWidth()) << width;
        }
    }
    // The smallest windows hide it, the larger ones show it.
    EXPECT_GT(hidden, 0);
    EXPECT_GT(shown, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, ReadoutPlaceTest,
                         ::testing::Values(FrameCase{"DesignFrame", 60, 405}, FrameCase{"NoFrame", 0, 0},
                                           FrameCase{"TallFrame", 150, 675}),
                         [](const auto& info) { return info.param.name; });

TEST(ReadoutPlaceTest, WindowTheSystemKeptTooSmallHasNoLabel)
{
    PlotWindowLayout layout;
    layout.beginInitialize(7665, 4575);
    layout.endInitialize();
    ASSERT_EQ(layout.onResize(15000, 14400, false).step, PlotWindowLayout::Step::FirstLayout);
    // Refused growth: "Print..." ends up left of "Close"; the label must not appear in a negative gap.
    ASSERT_EQ(layout.onResize(3000, 3000, false, false).step, PlotWindowLayout::Step::Redraw);
    EXPECT_FALSE(layout.readoutLabel().has_value());
}

// ---------------------------------------------------------------------------------------------------------------
// The window

class PlotWindowReadoutTest : public PlotWindowFixture {
protected:
    void SetUp() override
    {
        PlotWindowFixture::SetUp();
        label = form->readout();
        ASSERT_NE(label, nullptr);
    }
    void leave()
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&form->plotBox(), &event);
    }

    QLabel* label = nullptr;
};

TEST_F(PlotWindowReadoutTest, ReadsThePointAndTheNearestSampleAndClearsOnLeave)
{
    ASSERT_TRUE(label->isVisible());
    EXPECT_TRUE(label->text().isEmpty());
    // Near channel 10 of the sample dataset: a tenth of the way to channel 11.
    const float w10 = run->wavelengths()[10];
    const float w11 = run->wavelengths()[11];
    ASSERT_LT(w10, w11);
    const float x = w10 + (w11 - w10) / 10;
    form->plotBox_MouseMove(Qt::NoButton, x, 0.25f);
    const auto nearest = nearestShownSample(*run, x);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(*nearest, (NearestSample{10, w10, run->values()[10]}));
    EXPECT_EQ(label->text().toStdString(), cursorReadoutText(x, 0.25, nearest));
    EXPECT_NE(label->text().indexOf(QStringLiteral("ch 10: ")), -1) << label->text().toStdString();

    leave();
    EXPECT_TRUE(label->text().isEmpty());
}

TEST_F(PlotWindowReadoutTest, HoveringTheBoxFillsTheReadoutWithoutStartingABand)
{
    const RunView before = run->view;
    mouse(QEvent::MouseMove, boxCentre(), Qt::NoButton, Qt::NoButton);
    EXPECT_NE(label->text().indexOf(QStringLiteral(" I/F")), -1) << label->text().toStdString();
    mouse(QEvent::MouseMove, boxCentre() + QPoint(40, 30), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(form->drag().dragging());
    EXPECT_FALSE(form->rescaleBox()->isVisible());
    EXPECT_EQ(run->view, before);

    // A drag with hovering before and after zooms as a drag does.
    mouse(QEvent::MouseButtonPress, boxCentre(), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, boxCentre() + QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(form->rescaleBox()->isVisible());
    mouse(QEvent::MouseButtonRelease, boxCentre() + QPoint(60, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form->drag().dragging());
    EXPECT_NE(run->view.window, before.window);
    const DataWindow zoomed = run->view.window;
    mouse(QEvent::MouseMove, boxCentre() + QPoint(-20, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(run->view.window, zoomed);
    EXPECT_FALSE(form->rescaleBox()->isVisible());
}

TEST_F(PlotWindowReadoutTest, HidingTheWindowClearsTheReadout)
{
    mouse(QEvent::MouseMove, boxCentre(), Qt::NoButton, Qt::NoButton);
    ASSERT_FALSE(label->text().isEmpty());
    form->closeWindow();
    form->show();
    EXPECT_TRUE(label->text().isEmpty());
}

struct SizeCase {
    std::string name;
    float width, height;  // outer size, twips; 0 for the smallest the window allows
    bool shown;           // the rules hide it in a narrower gap (tested above without a window)
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotWindowReadoutSizeTest : public PlotWindowReadoutTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PlotWindowReadoutSizeTest, LabelSitsBetweenCloseAndPrintOrIsHidden)
{
    const SizeCase& c = GetParam();
    const QRect printBefore = form->plotButton(PrintButton)->geometry();
    const float width = c.width > 0 ? c.width : form->layoutRules().minOuterWidth();
    const float height = c.height > 0 ? c.height : form->layoutRules().minOuterHeight();
    form->setOuterSize(width, height);
    settle();
    mouse(QEvent::MouseMove, boxCentre(), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(label->isVisible(), c.shown);
    const QRect close = form->plotButton(CloseButton)->geometry();
    const QRect print = form->plotButton(PrintButton)->geometry();
    // The buttons keep their sizes and captions whatever the label does.
    EXPECT_EQ(print.size(), printBefore.size());
    EXPECT_EQ(form->plotButton(CloseButton)->text(), "Close");
    EXPECT_EQ(form->plotButton(PrintButton)->text(), "Print...");
    if (!c.shown) {
        return;
    }
    const QRect place = label->geometry();
    EXPECT_GT(place.left(), close.right());
    EXPECT_LT(place.right(), print.left());
    EXPECT_TRUE(form->rect().contains(place));
    for (const int index : {CloseButton, PrintButton, RemoveButton}) {
        EXPECT_FALSE(place.intersects(form->plotButton(index)->geometry())) << index;
    }
    // What does not fit is cut short on the right, never drawn beyond the label.
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), place.width());
    EXPECT_FALSE(label->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlotWindowReadoutSizeTest,
                         ::testing::Values(SizeCase{"Large", 19000, 12000, true}, SizeCase{"Medium", 9000, 6000, true},
                                           SizeCase{"Narrow", 6300, 6000, true},
                                           // The plot's statistics table keeps even the smallest window wide
                                           // enough for the label.
                                           SizeCase{"Smallest", 0, 0, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmarine::ui::test
