// The plot window on the offscreen platform: its controls, one window per run, placement and the minimum
// sizes, mouse rescaling through real mouse events, the buttons, printing through a scripted dialog, and
// saving the plot as shown.

#include "FileChecks.h"
#include "PlotWindowHarness.h"
#include "QtTestSupport.h"
#include "plot/DefaultView.h"
#include "plot/RunDrawing.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/qt/QtFiles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace velmarine::ui::test {
namespace {

constexpr float kBh = 255;

std::string pdfText(const QString& pdf)
{
    return velmarine::test::pdfText(pdf.toStdString());
}

int pdfPages(const QString& pdf)
{
    const std::string info = velmarine::test::commandOutput("pdfinfo '" + pdf.toStdString() + "'");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The client area's height in twips, as the layout rules count it: the outer height less the frame.
float clientHeightTwips(const PlotWindow& form)
{
    return form.outerHeightTwips() - static_cast<float>(form.frameExtra().height() * kTwipsPerInch / form.twips().dpiY);
}

// The pixels between two corners, both included, whatever their order.
QRect span(QPoint a, QPoint b)
{
    return {QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))};
}

QImage shown(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A close from the window system (the close box, the system menu): a spontaneous close event for the window,
// sent as Qt's test library sends its spontaneous events (QApplication::sendEvent would make it the program's
// own). Whether the close was accepted.
bool closeFromWindowSystem(QWidget& window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(window.windowHandle(), &event);
    return event.isAccepted();
}

class PlotWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run = &host.acquire(1);
        form = &host.formOf(*run);
    }

    ImageSurface& box() { return form->plotBox().surface(); }
    QWidget& boxWidget() { return form->plotBox(); }

    // The pixel of a data point in the box, and the data point of a pixel, as the mouse reports it.
    QPoint pixelOf(float x, float y)
    {
        const double perTwip = box().dpi() / kTwipsPerInch;
        return {static_cast<int>(std::lround(box().userToTwipsX(x) * perTwip)),
                static_cast<int>(std::lround(box().userToTwipsY(y) * perTwip))};
    }
    float userX(QPoint p) { return box().twipsToUserX(static_cast<float>(p.x() * kTwipsPerInch / box().dpi())); }
    float userY(QPoint p) { return box().twipsToUserY(static_cast<float>(p.y() * kTwipsPerInch / box().dpi())); }
    // A point at fractions of the data window.
    QPoint inWindow(float fx, float fy)
    {
        const DataWindow& shown = run->view.window;
        return pixelOf(shown.minX + fx * (shown.maxX - shown.minX), shown.minY + fy * (shown.maxY - shown.minY));
    }

    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(at), QPointF(boxWidget().mapToGlobal(at)), button, held, modifiers);
        QApplication::sendEvent(&boxWidget(), &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButtons alsoHeld = Qt::NoButton)
    {
        mouse(QEvent::MouseButtonPress, at, button, alsoHeld | button, modifiers);
    }
    void move(QPoint at, Qt::MouseButtons held = Qt::LeftButton) { mouse(QEvent::MouseMove, at, Qt::NoButton, held); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, at, button, {});
    }
    void drag(QPoint from, QPoint to)
    {
        press(from);
        move(to);
        release(to);
    }

    // The data window a zoom from pixel a to pixel b must give.
    RunView zoomed(QPoint a, QPoint b)
    {
        RunView expected = run->view;
        expected.window.zoomTo({userX(a), userX(b), userY(a), userY(b)},
                               {*run->wavelength(0), *run->wavelength(run->sampleCount() - 1)});
        return expected;
    }
    static void expectWindow(const RunView& actual, const RunView& expected)
    {
        EXPECT_EQ(actual.window.minX, expected.window.minX);
        EXPECT_EQ(actual.window.maxX, expected.window.maxX);
        EXPECT_EQ(actual.window.minY, expected.window.minY);
        EXPECT_EQ(actual.window.maxY, expected.window.maxY);
    }
    // The box shows the run at the scale recorded for it.
    void expectDrawnAtRecordedScale()
    {
        EXPECT_EQ(run->view.scale.left, box().scaleLeft());
        EXPECT_EQ(run->view.scale.width, box().scaleWidth());
        EXPECT_EQ(run->view.scale.top, box().scaleTop());
        EXPECT_EQ(run->view.scale.height, box().scaleHeight());
        // The frame's corners where that scale puts them.
        for (const QPoint corner : {pixelOf(run->view.window.minX, run->view.window.maxY),
                                    pixelOf(run->view.window.maxX, run->view.window.minY)}) {
            EXPECT_GT(velmarine::test::darkCount(box().image(), QRect(corner - QPoint(1, 1), QSize(3, 3))), 0)
                << corner.x() << ", " << corner.y();
        }
    }

    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name).string()); }

    PlotWindowHost host;
    velmarine::Run* run = nullptr;
    PlotWindow* form = nullptr;
    velmarine::test::TempDir dir;
};

// ---------------------------------------------------------------------------------------------------------------
// Controls and lifecycle

TEST_F(PlotWindowTest, ControlsCaptionsAndToolTips)
{
    EXPECT_EQ(form->windowTitle().toStdString(), run->id());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->plotBox().toolTip(), "Left Click & drag to rescale; Right click to reset scale; "
                                         "Shift + Right click to reset scale to large settings");
    EXPECT_EQ(form->yLabelText(), " I/F");

    const struct {
        int index;
        const char* caption;
        const char* tip;
    } buttons[] = {{0, "Close", "Hide this window"},
                   {1, "Print...", "Send this plot to a printer"},
                   {3, "Remove", "Remove Dataset from list"}};
    for (const auto& b : buttons) {
        QPushButton* button = form->plotButton(b.index);
        ASSERT_NE(button, nullptr) << b.index;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->toolTip(), b.tip);
        EXPECT_TRUE(button->isVisible()) << b.caption << ": the run has drawn";
        EXPECT_EQ(button->height(), form->twips().toPixelsY(kBh));
    }
    EXPECT_EQ(form->plotButton(2), nullptr);
    EXPECT_EQ(form->findChildren<QPushButton*>().size(), 3);

    // White box, fixed-pitch font, the rubber band hidden at rest.
    EXPECT_EQ(box().image().pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_TRUE(QFontInfo(box().qfont()).fixedPitch());
    EXPECT_TRUE(QFontInfo(box().qfont()).bold());
    EXPECT_EQ(form->rescaleBox()->objectName(), "rescaleBox");
    EXPECT_FALSE(form->rescaleBox()->isVisible());
    expectDrawnAtRecordedScale();
}

TEST_F(PlotWindowTest, ButtonsStayHiddenUntilTheRunDrawsIntoTheWindow)
{
    velmarine::Run& fresh = host.acquire(2);
    auto other = std::make_unique<velmarine::Run>();
    ASSERT_TRUE(other->setData({1000, 1100}, {0.2f, 0.3f}, {0, 0}, {1}, 2, 1));
    other->setId("9 - fresh");
    resetView(*other, 1.05f);
    host.windows->open(*other);
    PlotWindow& opened = host.formOf(*other);
    EXPECT_TRUE(opened.isVisible());
    EXPECT_FALSE(opened.plotButton(CloseButton)->isVisible());
    EXPECT_FALSE(opened.plotButton(PrintButton)->isVisible());
    EXPECT_FALSE(opened.plotButton(RemoveButton)->isVisible());
    EXPECT_TRUE(host.formOf(fresh).plotButton(RemoveButton)->isVisible());
    host.windows->remove(std::move(other));
}

TEST_F(PlotWindowTest, ARunHandedToTheWindowsGoesWithItsWindowOnceTheEventLoopIsBack)
{
    auto other = std::make_unique<velmarine::Run>();
    ASSERT_TRUE(other->setData({1000, 1100}, {0.2f, 0.3f}, {0, 0}, {1}, 2, 1));
    other->setId("9 - other");
    resetView(*other, 1.05f);
    host.show(*other);
    const velmarine::Run* handed = other.get();
    QPointer<PlotWindow> window(&host.formOf(*other));
    ASSERT_EQ(host.windows->windows().size(), 2u);

    host.windows->remove(std::move(other));
    // Forgotten at once, so that no later run can be given its window; closed now, destroyed from the loop.
    EXPECT_EQ(host.windows->windowOf(*handed), nullptr);
    EXPECT_EQ(host.windows->windows(), std::vector<PlotWindow*>{form});
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->isVisible());
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(host.windows->windowOf(*run), form);
}

TEST_F(PlotWindowTest, OneWindowPerRunReusedAfterHiding)
{
    velmarine::Run& second = host.acquire(2);
    PlotWindow* secondForm = &host.formOf(second);
    EXPECT_NE(secondForm, form);

    // Its close box only hides it: the window lives on with its run and size.
    form->resize(form->width() - 40, form->height() - 30);
    const QSize size = form->size();
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(host.windows->windowOf(*run), form);

    PlotSurface& again = host.windows->open(*run);
    EXPECT_EQ(&again, &box());
    EXPECT_EQ(host.windows->windowOf(*run), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), size);

    // The "Close" button and Ctrl+W hide it as well; drawing again brings the same window back.
    form->plotButton(CloseButton)->click();
    EXPECT_FALSE(form->isVisible());
    host.show(*run);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(host.windows->windowOf(*run), form);
    expectDrawnAtRecordedScale();
    EXPECT_EQ(form->hideAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    form->hideAction()->trigger();
    EXPECT_FALSE(form->isVisible());

    int windows = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        windows += qobject_cast<PlotWindow*>(w) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(windows, 2);
}

TEST_F(PlotWindowTest, CloseFromTheWindowSystemIsRefusedAndOnlyHidesTheWindow)
{
    QPointer<PlotWindow> window(form);
    form->resize(form->width() - 40, form->height() - 30);
    const QSize size = form->size();
    press(inWindow(0.2f, 0.8f));
    move(inWindow(0.6f, 0.3f));
    const RunView before = run->view;
    ASSERT_NE(form->windowHandle(), nullptr);

    EXPECT_FALSE(closeFromWindowSystem(*form));
    EXPECT_FALSE(form->isVisible());
    // The drag in progress ends with the window, without zooming.
    EXPECT_FALSE(form->drag().dragging());
    EXPECT_FALSE(form->rescaleBox()->isVisible());
    settle();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(host.windows->windowOf(*run), form);
    EXPECT_TRUE(host.holds(run));
    EXPECT_EQ(run->view, before);
    EXPECT_TRUE(host.prompter.shown().empty());

    // Plotting the run again brings the same window back with its size.
    host.show(*run);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->size(), size);
    expectDrawnAtRecordedScale();

    // A close by the program goes ahead once the window is hidden; the window still lives with its run.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    settle();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(host.windows->windowOf(*run), form);
}

TEST_F(PlotWindowTest, PlotSurvivesBeingCoveredAndFollowsAResize)
{
    const QImage drawn = box().image();
    EXPECT_GT(velmarine::test::darkCount(drawn, drawn.rect()), 500);
    form->hide();
    form->show();
    EXPECT_EQ(shown(boxWidget()), drawn);

    form->resize(form->width() + 150, form->height() + 90);
    EXPECT_EQ(box().pixelSize(), boxWidget().size());
    EXPECT_EQ(box().pixelSize(), drawn.size() + QSize(150, 90));
    expectDrawnAtRecordedScale();
}

// ---------------------------------------------------------------------------------------------------------------
// Placement and minimum sizes

TEST(PlotWindowPlacementTest, TallWorkAreaFillsTheSpaceLeftOfTheMainWindow)
{
    PlotWindowHost host({0, 0, 19200, 14400}, 15000);
    PlotWindow& form = host.formOf(host.acquire(1));
    EXPECT_EQ(form.outerGeometryTwips(), (TwipsRect{0, 0, 15000, 14400}));
    // The button row at the design's distance from the client area's bottom (three button heights above the
    // outer bottom with the design's frame), the box half a button above it.
    const TwipsMapping t = form.twips();
    const float rowTop = clientHeightTwips(form) - 360;
    EXPECT_EQ(form.layoutRules().button(CloseButton).top, rowTop);
    EXPECT_EQ(form.plotButton(CloseButton)->y(), t.toPixelsY(rowTop));
    EXPECT_EQ(form.plotBox().height(), t.toPixelsY(rowTop - kBh / 2));
    const ControlRect box = form.layoutRules().plotBox();
    EXPECT_EQ(form.plotBox().geometry(), QRect(QPoint(t.toPixelsX(120), 0),
                                               QPoint(t.toPixelsX(120 + box.width) - 1, t.toPixelsY(box.height) - 1)));
}

TEST(PlotWindowPlacementTest, LowWorkAreaGivesAFullWidthStripFrom1400TwipsDown)
{
    PlotWindowHost host({0, 0, 19200, 7200}, 15000);
    PlotWindow& form = host.formOf(host.acquire(1));
    const TwipsMapping t = form.twips();
    const int top = t.toTwipsY(t.toPixelsY(1400));  // where the window really is
    EXPECT_EQ(form.outerGeometryTwips(), (TwipsRect{0, top, 19200, 7200 - top}));
}

TEST(PlotWindowPlacementTest, LowWorkAreaStripStartsBelowAMainWindowTallerThan1400Twips)
{
    PlotWindowHost host({0, 0, 19200, 7200}, 15000);
    host.mainBottom = 2700;  // a strip with a real title bar and menu bar
    PlotWindow& form = host.formOf(host.acquire(1));
    EXPECT_EQ(form.outerGeometryTwips(), (TwipsRect{0, 2700, 19200, 7200 - 2700}));
}

TEST_F(PlotWindowTest, TooLowWindowStopsWhereThePlotsMarginsStillFit)
{
    ASSERT_EQ(form->outerHeightTwips(), 14400);
    // The window system is told the minimum, so a dragged border stops there.
    const int minOuter = static_cast<int>(std::ceil(form->layoutRules().minOuterHeight() / 15));
    EXPECT_EQ(form->minimumHeight() + form->frameExtra().height(), minOuter);
    form->resize(form->width(), 20);
    // At least five button heights, and room for the plot's margins (five lines above the frame, fourteen and
    // a half below it for numbers, axis title, "Spectral Plot" and the statistics) with three lines of data.
    const QFontMetricsF metrics(box().qfont(), &box().image());
    const double line = metrics.height() * 15;
    const float boxHeight = form->layoutRules().plotBox().height;
    EXPECT_GE(boxHeight, 5 * kBh);
    EXPECT_GE(boxHeight, 22.5 * line);
    EXPECT_LT(boxHeight, form->layoutRules().minPlotHeight() + 15);  // within the pixel the minimum rounds to
    EXPECT_EQ(form->plotBox().height(), form->twips().toPixelsY(boxHeight));
    expectDrawnAtRecordedScale();
    // The lowest line of the statistics table is inside the box.
    const QRect ink = velmarine::test::darkBounds(box().image(), box().image().rect());
    EXPECT_LT(ink.bottom(), box().image().height() - 1);
    EXPECT_GT(ink.top(), 0);
}

TEST_F(PlotWindowTest, TooNarrowWindowStopsWhereTheButtonsAndThePlotStillFit)
{
    form->resize(40, form->height());
    const PlotWindowLayout& rules = form->layoutRules();
    const ControlRect close = rules.button(CloseButton);
    const float printGap = rules.button(PrintButton).left - (close.left + close.width);
    const float boxWidth = rules.plotBox().width;
    // "Print..." at least 200 twips right of "Close", the box wide enough for its margins and the statistics
    // table's heading; one of the two holds to within the pixel the minimum rounds to.
    EXPECT_GE(printGap, 200);
    EXPECT_GE(boxWidth, rules.minPlotWidth());
    EXPECT_LT(std::min(printGap - 200, boxWidth - rules.minPlotWidth()), 15);
    EXPECT_EQ(form->plotButton(PrintButton)->x(), form->twips().toPixelsX(rules.button(PrintButton).left));
    // Every word of the plot is inside the box.
    const QRect ink = velmarine::test::darkBounds(box().image(), box().image().rect());
    EXPECT_LT(ink.right(), box().image().width() - 1);
    expectDrawnAtRecordedScale();
}

// ---------------------------------------------------------------------------------------------------------------
// The window system's frame

TEST(PlotWindowFrameTest, RealFrameReplacesTheEstimateOnceShown)
{
    PlotWindowHost host({0, 0, 19200, 14400}, 15000);
    PlotWindow& form = host.formOf(host.acquire(1));
    settle();
    // Offscreen windows have a thin frame all round, not the style's title bar and borders.
    const QSize real = form.frameGeometry().size() - form.size();
    const int border = 2 * form.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    ASSERT_NE(real, QSize(border, form.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border));
    EXPECT_EQ(form.frameExtra(), real);

    // The window with its real frame is where it was placed: as high as the work area, up to the main window.
    const TwipsMapping t = form.twips();
    EXPECT_EQ(toTwips(t, form.frameGeometry()), (TwipsRect{0, 0, 15000, 14400}));
    EXPECT_EQ(form.outerGeometryTwips(), (TwipsRect{0, 0, 15000, 14400}));
    EXPECT_EQ(form.plotButton(CloseButton)->y(), t.toPixelsY(clientHeightTwips(form) - 360));

    // Windows made later start from the frame the first was given.
    PlotWindow later(*host.windows);
    EXPECT_EQ(later.frameExtra(), real);
    PlotWindowHost elsewhere;
    PlotWindow first(*elsewhere.windows);
    EXPECT_NE(first.frameExtra(), real);
}

struct FrameCase {
    std::string name;
    QSize frame;
    bool resizedFirst;  // the window no longer has the size it was given
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotWindowFrameCaseTest : public PlotWindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PlotWindowFrameCaseTest, LayoutRulesHoldForTheAdoptedFrame)
{
    const FrameCase& c = GetParam();
    const TwipsMapping t = form->twips();
    if (c.resizedFirst) {
        form->resize(form->width() - 60, form->height() - 45);
    }
    const QSize client = form->size();
    const TwipsRect outer = form->outerGeometryTwips();

    form->adoptFrame(c.frame);
    EXPECT_EQ(form->frameExtra(), c.frame);
    if (c.resizedFirst) {
        // The client area keeps the size it was given; the outer size is that plus the frame.
        EXPECT_EQ(form->size(), client);
        EXPECT_EQ(form->outerHeightTwips(), t.toTwipsY(client.height() + c.frame.height()));
        EXPECT_EQ(form->outerWidthTwips(), t.toTwipsX(client.width() + c.frame.width()));
    } else {
        // The window keeps its outer size; the client area makes room for the frame.
        EXPECT_EQ(form->outerGeometryTwips(), outer);
        EXPECT_EQ(form->size(), QSize(t.toPixelsX(outer.width), t.toPixelsY(outer.height)) - c.frame);
    }
    // Either way the button row keeps the design's distance from the client area's bottom edge, the box is
    // half a button above the row, every control is inside the client area, and the plot drawn for the box.
    const float rowTop = clientHeightTwips(*form) - 360;
    EXPECT_EQ(form->layoutRules().button(CloseButton).top, rowTop);
    EXPECT_EQ(form->layoutRules().plotBox().height, rowTop - kBh / 2);
    EXPECT_EQ(form->plotButton(CloseButton)->y(), t.toPixelsY(rowTop));
    for (const QWidget* control :
         {static_cast<QWidget*>(&boxWidget()), static_cast<QWidget*>(form->plotButton(0)),
          static_cast<QWidget*>(form->plotButton(1)), static_cast<QWidget*>(form->plotButton(3))}) {
        EXPECT_TRUE(form->rect().contains(control->geometry())) << control->objectName().toStdString();
    }
    EXPECT_EQ(box().pixelSize(), boxWidget().size());
    expectDrawnAtRecordedScale();
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PlotWindowFrameCaseTest,
    ::testing::Values(FrameCase{"None", QSize(0, 0), false}, FrameCase{"NoneAfterAResize", QSize(0, 0), true},
                      FrameCase{"TallTitleBar", QSize(8, 38), false},
                      FrameCase{"TallTitleBarAfterAResize", QSize(8, 38), true},
                      FrameCase{"Metacity", QSize(10, 37), false}, FrameCase{"ThickTitleBar", QSize(10, 45), false},
                      FrameCase{"ThickTitleBarAfterAResize", QSize(10, 45), true},
                      FrameCase{"Thin", QSize(2, 2), false}, FrameCase{"ThinAfterAResize", QSize(2, 2), true}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// Mouse rescaling

struct DirectionCase {
    std::string name;
    float fromX, fromY, toX, toY;  // fractions of the data window
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DirectionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotWindowDragTest : public PlotWindowTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(PlotWindowDragTest, DragInAnyDirectionZoomsToTheSameWindow)
{
    const DirectionCase& c = GetParam();
    const QPoint from = inWindow(c.fromX, c.fromY);
    const QPoint to = inWindow(c.toX, c.toY);
    // The same rectangle whatever the direction: corners at 20 % and 60 % across, 30 % and 80 % up.
    const RunView expected = zoomed(inWindow(0.2f, 0.3f), inWindow(0.6f, 0.8f));

    press(from);
    EXPECT_TRUE(form->rescaleBox()->isVisible());
    move(to);
    EXPECT_EQ(form->rescaleBox()->geometry(), span(from, to));
    // Shown above the plot, not drawn into it.
    EXPECT_NE(shown(boxWidget()), box().image());

    release(to);
    EXPECT_FALSE(form->rescaleBox()->isVisible());
    expectWindow(run->view, expected);
    expectDrawnAtRecordedScale();
    EXPECT_EQ(shown(boxWidget()), box().image());  // no trace of the band
}

INSTANTIATE_TEST_SUITE_P(Directions, PlotWindowDragTest,
                         ::testing::Values(DirectionCase{"DownRight", 0.2f, 0.8f, 0.6f, 0.3f},
                                           DirectionCase{"UpLeft", 0.6f, 0.3f, 0.2f, 0.8f},
                                           DirectionCase{"DownLeft", 0.6f, 0.8f, 0.2f, 0.3f},
                                           DirectionCase{"UpRight", 0.2f, 0.3f, 0.6f, 0.8f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlotWindowTest, ClickAndPurelyHorizontalDragChangeNothing)
{
    const RunView before = run->view;
    const QImage image = box().image();

    const QPoint at = inWindow(0.5f, 0.5f);
    press(at);
    EXPECT_TRUE(form->rescaleBox()->isVisible());
    release(at);
    EXPECT_FALSE(form->rescaleBox()->isVisible());

    drag(inWindow(0.2f, 0.5f), inWindow(0.7f, 0.5f));
    drag(inWindow(0.4f, 0.2f), inWindow(0.4f, 0.9f));

    EXPECT_EQ(run->view, before);
    EXPECT_EQ(box().image(), image);
    EXPECT_EQ(shown(boxWidget()), image);
}

TEST_F(PlotWindowTest, RightClickResetsAndShiftRightClickResetsToWideSettings)
{
    const RunView standard = run->view;  // the window acquisition chose, 1.05
    velmarine::Run& reference = host.acquire(1);
    ASSERT_TRUE(resetView(reference, 2.0f));
    const RunView wide = reference.view;
    ASSERT_NE(wide.window.maxY, standard.window.maxY);

    struct Click {
        Qt::KeyboardModifiers modifiers;
        const RunView* expected;
    } clicks[] = {{Qt::ShiftModifier, &wide},       {Qt::NoModifier, &standard}, {Qt::ShiftModifier, &wide},
                  {Qt::ControlModifier, &standard}, {Qt::ShiftModifier, &wide},  {Qt::AltModifier, &standard}};
    for (const Click& click : clicks) {
        drag(inWindow(0.3f, 0.3f), inWindow(0.5f, 0.6f));
        ASSERT_NE(run->view.window.maxX, click.expected->window.maxX);
        press(inWindow(0.5f, 0.5f), Qt::RightButton, click.modifiers);
        release(inWindow(0.5f, 0.5f), Qt::RightButton);
        expectWindow(run->view, *click.expected);
        expectDrawnAtRecordedScale();
    }
    EXPECT_TRUE(host.prompter.shown().empty());
}

TEST_F(PlotWindowTest, MovesWithLeftAndRightHeldLeaveTheBandAlone)
{
    const QPoint a = inWindow(0.2f, 0.8f);
    const QPoint b = inWindow(0.7f, 0.2f);
    const QPoint c = inWindow(0.5f, 0.4f);
    press(a);
    // The right button joins: a reset (the window is the standard one already) that does not end the drag.
    press(b, Qt::RightButton, Qt::NoModifier, Qt::LeftButton);
    EXPECT_TRUE(form->rescaleBox()->isVisible());
    move(b, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(form->rescaleBox()->geometry(), QRect(a, QSize(1, 1)));
    release(b, Qt::RightButton);
    EXPECT_TRUE(form->rescaleBox()->isVisible());

    move(c);
    EXPECT_EQ(form->rescaleBox()->geometry(), span(a, c));
    const RunView expected = zoomed(a, c);
    release(c);
    expectWindow(run->view, expected);
}

TEST_F(PlotWindowTest, EscapeEndsADragWithoutZooming)
{
    const RunView before = run->view;
    press(inWindow(0.2f, 0.8f));
    move(inWindow(0.6f, 0.3f));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form, &escape);
    EXPECT_FALSE(form->rescaleBox()->isVisible());
    move(inWindow(0.7f, 0.2f));
    EXPECT_FALSE(form->rescaleBox()->isVisible());
    release(inWindow(0.7f, 0.2f));
    EXPECT_EQ(run->view, before);
    EXPECT_EQ(shown(boxWidget()), box().image());
}

// ---------------------------------------------------------------------------------------------------------------
// Buttons, printing and saving

TEST_F(PlotWindowTest, RemoveTakesTheRunOutAndItsWindowGoesWithIt)
{
    QPointer<PlotWindow> window(form);
    form->plotButton(RemoveButton)->click();
    EXPECT_FALSE(host.holds(run));
    EXPECT_FALSE(window->isVisible());
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(host.prompter.shown().empty());
}

TEST_F(PlotWindowTest, PrintToPdfGivesOnePageWithTitleCreditAndPlot)
{
    const RunView before = run->view;
    const QImage image = box().image();
    const QString pdf = QString::fromStdString(dir.file("plot.pdf").string());
    host.printDialog.queuePdf(pdf);
    const int textPrints = host.textPrintCalls;
    form->plotButton(PrintButton)->click();

    EXPECT_EQ(host.printDialog.shown, 1);
    EXPECT_TRUE(host.prompter.shown().empty());
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string text = pdfText(pdf);
    for (const std::string& expected : {run->id(), std::string("Velmarine"), std::string("Spectral Plot"),
                                        std::string("Wavelength, nm"), std::string("I/F")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
    }
    // The statistics go through the main window's text output, where the printer workaround lives.
    EXPECT_GT(host.textPrintCalls, textPrints);
    // Printing changes neither the run's scale state nor the screen.
    EXPECT_EQ(run->view, before);
    EXPECT_EQ(box().image(), image);
}

TEST_F(PlotWindowTest, PrintWithTheWorkaroundOnPrintsTheSamePage)
{
    host.text.setPrinterWorkaround(true);
    const QString pdf = QString::fromStdString(dir.file("workaround.pdf").string());
    host.printDialog.queuePdf(pdf);
    form->printPlot();
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("N.B. Statistics are for"), std::string::npos) << text;
    EXPECT_NE(text.find(run->id()), std::string::npos) << text;
}

TEST_F(PlotWindowTest, CancellingThePrintDialogPrintsNothingAndSaysNothing)
{
    host.printDialog.queueCancel();
    EXPECT_EQ(form->printAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    form->printAction()->trigger();
    EXPECT_EQ(host.printDialog.shown, 1);
    EXPECT_TRUE(host.prompter.shown().empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PlotWindowTest, PrintToAnUnwritablePlaceSaysWhy)
{
    const QString pdf = QString::fromStdString(dir.file("missing/folder/plot.pdf").string());
    host.printDialog.queuePdf(pdf);
    form->printPlot();
    ASSERT_EQ(host.prompter.shown().size(), 1u);
    EXPECT_EQ(host.prompter.texts()[0].rfind("Cannot write file " + pdf.toStdString() + ":\n", 0), 0u)
        << host.prompter.texts()[0];
    EXPECT_EQ(host.prompter.shown()[0].icon, Icon::Critical);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PlotWindowTest, SavePlotAsPngSvgOrPdfAsShown)
{
    EXPECT_EQ(form->saveAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    drag(inWindow(0.1f, 0.9f), inWindow(0.8f, 0.1f));
    const RunView before = run->view;
    const QString png = QString::fromStdString(dir.file("plot.png").string());
    const QString svg = QString::fromStdString(dir.file("plot.svg").string());
    const QString pdf = QString::fromStdString(dir.file("plot.pdf").string());
    const QString bare = QString::fromStdString(dir.file("bare").string());
    for (const QString& path : {png, svg, pdf, bare}) {
        host.saveDialog.queue(path);
        form->saveAction()->trigger();
    }
    ASSERT_EQ(host.saveDialog.requests.size(), 4u);
    EXPECT_TRUE(host.saveDialog.requests[0].save);
    EXPECT_EQ(host.saveDialog.requests[0].initialPath.toStdString(), run->id() + ".png");
    EXPECT_TRUE(host.prompter.shown().empty()) << host.prompter.texts()[0];

    EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), box().image());
    EXPECT_EQ(QImage(bare + ".png").convertToFormat(QImage::Format_RGB32), box().image());
    const QByteArray xml = velmarine::test::fileBytes(svg);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_TRUE(xml.contains("Spectral Plot"));
    EXPECT_TRUE(xml.contains("Wavelength, nm"));
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Spectral Plot"), std::string::npos) << text;
    EXPECT_NE(text.find("Wavelength, nm"), std::string::npos) << text;
    // Saving is not a rescale.
    EXPECT_EQ(run->view, before);
}

TEST_F(PlotWindowTest, SavePlotReportsWhatItCannotWriteAndCancelWritesNothing)
{
    host.saveDialog.queueCancel();
    form->savePlotAs();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_TRUE(host.prompter.shown().empty());

    const QString gif = QString::fromStdString(dir.file("plot.gif").string());
    const QString missing = QString::fromStdString(dir.file("missing/plot.svg").string());
    host.saveDialog.queue(gif);
    form->savePlotAs();
    host.saveDialog.queue(missing);
    form->savePlotAs();
    const auto texts = host.prompter.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Cannot write file " + gif.toStdString() + ":\nthe file name must end in .png, .svg or .pdf.");
    EXPECT_EQ(texts[1].rfind("Cannot write file " + missing.toStdString() + ":\n", 0), 0u) << texts[1];
    EXPECT_FALSE(QFile::exists(gif));
}

TEST_F(PlotWindowTest, SavePlotTakesTheChosenFiltersFormatForANameWithoutExtension)
{
    host.saveDialog.queue(path("drawing"), "SVG drawing (*.svg)");
    host.saveDialog.queue(path("document"), "PDF document (*.pdf)");
    host.saveDialog.queue(path("typed.png"), "PDF document (*.pdf)");
    for (int i = 0; i < 3; ++i) {
        form->saveAction()->trigger();
    }
    ASSERT_EQ(host.saveDialog.requests.size(), 3u);
    // Qt's dialog adds the filter's extension itself, so that it asks before replacing the real file.
    EXPECT_TRUE(host.saveDialog.requests[0].suffixFromFilter);
    EXPECT_TRUE(host.prompter.shown().empty()) << host.prompter.texts()[0];

    EXPECT_TRUE(fileBytes(path("drawing.svg")).contains("<svg"));
    EXPECT_EQ(pdfPages(path("document.pdf")), 1);
    // A typed extension of a known format wins over the filter.
    EXPECT_EQ(QImage(path("typed.png")).convertToFormat(QImage::Format_RGB32), box().image());
    EXPECT_EQ(entryCount(dir.path()), 3);
}

struct WriteFailureCase {
    std::string name;
    std::string file;
    bool print;  // printed to a PDF file, else saved with Ctrl+S
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WriteFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotWindowWriteFailureTest : public PlotWindowTest, public ::testing::WithParamInterface<WriteFailureCase> {
protected:
    void writeTo(const QString& target)
    {
        if (GetParam().print) {
            host.printDialog.queuePdf(target);
            form->printPlot();
        } else {
            host.saveDialog.queue(target);
            form->savePlotAs();
        }
    }
};

TEST_P(PlotWindowWriteFailureTest, FailedWriteLeavesTheOldFileAsItWas)
{
    const QString target = path(GetParam().file);
    ASSERT_TRUE(writeFileBytes(target, "an earlier plot"));
    {
        // As on a full disk: the new file breaks off after its first kilobyte.
        const FileSizeLimit limit(1024);
        writeTo(target);
    }
    const auto texts = host.prompter.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Cannot write file " + target.toStdString(), 0), 0u) << texts[0];
    EXPECT_EQ(fileBytes(target), "an earlier plot");
    EXPECT_EQ(entryCount(dir.path()), 1) << "a temporary file was left behind";

    // With room on the disk the same command replaces the file, whole.
    writeTo(target);
    EXPECT_EQ(host.prompter.shown().size(), 1u);
    EXPECT_EQ(entryCount(dir.path()), 1);
    const QByteArray written = fileBytes(target);
    if (target.endsWith(".pdf")) {
        EXPECT_EQ(pdfPages(target), 1);
    } else if (target.endsWith(".svg")) {
        EXPECT_TRUE(written.contains("Spectral Plot"));
    } else {
        EXPECT_EQ(QImage(target).convertToFormat(QImage::Format_RGB32), box().image());
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PlotWindowWriteFailureTest,
                         ::testing::Values(WriteFailureCase{"PrintToPdf", "printed.pdf", true},
                                           WriteFailureCase{"SavePng", "saved.png", false},
                                           WriteFailureCase{"SaveSvg", "saved.svg", false},
                                           WriteFailureCase{"SavePdf", "saved.pdf", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmarine::ui::test
