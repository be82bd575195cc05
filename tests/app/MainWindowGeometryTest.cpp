// The main window's placement and resize rule on screens of every usual logical DPI and behind any frame: the
// whole frame inside the work area in both placements, the minimum the window system is told, and the list
// fitted exactly after growing back (a pixel that is no whole number of twips must not leave it unfitted).

#include "support/app/MainWindowHarness.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace velmarine::app::test {
namespace {

struct GeometryCase {
    std::string name;
    double dpi;
    QSize frame;  // title bar and borders, pixels
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const GeometryCase& c, std::ostream* os)
{
    *os << c.name;
}

const GeometryCase kCases[] = {
    {"Dpi72", 72, QSize(8, 27)},         {"Dpi96", 96, QSize(8, 27)},       {"Dpi120", 120, QSize(8, 27)},
    {"Dpi144", 144, QSize(8, 27)},       {"Dpi96NoFrame", 96, QSize(0, 0)}, {"Dpi96Metacity", 96, QSize(10, 37)},
    {"Dpi120Thick", 120, QSize(12, 45)},
};

class MainWindowGeometryTest : public ::testing::TestWithParam<std::tuple<GeometryCase, bool>> {
protected:
    void SetUp() override
    {
        const GeometryCase& c = std::get<0>(GetParam());
        h = std::make_unique<Harness>([&](MainWindow::Services& s) { s.twips = ui::TwipsMapping{c.dpi, c.dpi}; });
        h->form->adoptFrame(c.frame);
        const bool tall = std::get<1>(GetParam());
        workArea = tall ? ui::TwipsRect{300, 450, 27000, 15300} : ui::TwipsRect{300, 450, 19200, 7200};
        h->start(workArea);
        settle();
    }
    MainWindow& form() { return *h->form; }
    // The window's outer rectangle in twips, from its pixels and the frame it counts.
    ui::TwipsRect outerTwips()
    {
        const QRect outer(form().pos(), form().size() + form().frameExtra());
        return ui::toTwips(form().twips(), outer);
    }

    std::unique_ptr<Harness> h;
    ui::TwipsRect workArea;
};

TEST_P(MainWindowGeometryTest, WholeFrameInsideTheWorkArea)
{
    const ui::TwipsRect outer = outerTwips();
    const int pixel = static_cast<int>(std::ceil(ui::kTwipsPerInch / form().twips().dpiX));
    EXPECT_GE(outer.left, workArea.left - pixel);
    EXPECT_GE(outer.top, workArea.top - pixel);
    EXPECT_LE(outer.right(), workArea.right() + pixel);
    EXPECT_LE(outer.bottom(), workArea.bottom() + pixel);
    const ui::TwipsRect& rules = form().layoutRules().window();
    if (std::get<1>(GetParam())) {
        // At the right edge: the outer width, side borders included, ends there.
        EXPECT_EQ(rules.right(), workArea.right());
        EXPECT_EQ(rules.height, workArea.height);
    } else {
        EXPECT_EQ(rules.left, workArea.left);
        EXPECT_EQ(rules.top, workArea.top);
        EXPECT_EQ(rules.width, workArea.width);
    }
    // The list inside the client area.
    EXPECT_TRUE(form().rect().contains(form().mainList()->geometry().translated(form().centralWidget()->pos())))
        << "list " << form().mainList()->geometry().height() << " high in a window " << form().height();
}

TEST_P(MainWindowGeometryTest, WindowSystemStopsAShrinkWhereTheListKeepsItsMinimum)
{
    const auto& rules = form().layoutRules();
    const double pxPerTwip = form().twips().dpiY / ui::kTwipsPerInch;
    EXPECT_EQ(form().minimumHeight() + form().frameExtra().height(),
              static_cast<int>(std::ceil(rules.minOuterHeight() * pxPerTwip)));
    form().resize(form().width(), 10);
    settle();
    EXPECT_EQ(rules.list().height, kMinListHeight);
    EXPECT_EQ(rules.lastHeight(), form().outerHeightTwips());
}

TEST_P(MainWindowGeometryTest, ShrinkTheWindowSystemAllowsGrowsBackToAnExactlyFittedList)
{
    const auto& rules = form().layoutRules();
    // A window system that ignores the minimum (or a shrink before it was told).
    form().setMinimumHeight(0);
    const int shrinkPx = form().twips().toPixelsY(rules.list().height - 100);
    form().resize(form().width(), form().height() - shrinkPx);
    settle();
    EXPECT_EQ(rules.list().height, kMinListHeight);
    EXPECT_EQ(rules.lastHeight(), form().outerHeightTwips());
    EXPECT_EQ(form().mainList()->height(),
              form().twips().toPixelsY(rules.list().top + kMinListHeight) - form().twips().toPixelsY(rules.list().top));
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowGeometryTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()), [](const auto& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) ? "Tall" : "Compact");
                         });

// The compact strip as the window makes it, behind every frame a window system may draw (title bar and borders
// in pixels) at 96 and 144 logical DPI: every control above the list and the list itself inside the client
// area below the menu bar, the whole frame inside the work area (a 1280 x 720 screen at 1.5 times).
class CompactStripTest : public ::testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(CompactStripTest, EveryControlInsideTheClientAreaAndTheFrameInsideTheWorkArea)
{
    const auto [title, dpi] = GetParam();
    Harness h([dpi = dpi](MainWindow::Services& s) { s.twips = ui::TwipsMapping{dpi, dpi}; });
    MainWindow& form = *h.form;
    form.adoptFrame(QSize(title == 0 ? 0 : 8, title));
    const ui::TwipsRect workArea{0, 0, 12795, 7200};
    h.start(workArea);
    settle();

    const QRect outer(form.pos(), form.size() + form.frameExtra());
    const QRect area = ui::toPixels(form.twips(), workArea);
    EXPECT_TRUE(area.contains(outer)) << "frame " << outer.top() << ".." << outer.bottom() << " in a work area to "
                                      << area.bottom();

    QWidget* client = form.centralWidget();
    EXPECT_TRUE(form.rect().contains(client->geometry()));
    std::vector<QWidget*> controls{form.navigationBox(),     form.saveLabel(),          form.mainList(),
                                   form.showPlotButton(),    form.removeRunButton(),    form.exitButton(),
                                   form.plotDatasetButton(), form.openDatabaseButton(), form.loadRunsButton(),
                                   form.saveRunButton()};
    for (int i = 0; i < 5; ++i) {
        controls.push_back(form.stepBar(i));
    }
    controls.push_back(form.positionLabel());
    controls.push_back(form.stepLegend());
    for (QWidget* control : controls) {
        const QRect r(control->mapTo(client, QPoint(0, 0)), control->size());
        EXPECT_TRUE(client->rect().contains(r)) << control->objectName().toStdString() << " reaches " << r.bottom()
                                                << " in a client area " << client->height() << " high";
    }
}

INSTANTIATE_TEST_SUITE_P(FramesAndDpis, CompactStripTest,
                         ::testing::Combine(::testing::Values(0, 27, 37, 45), ::testing::Values(96.0, 144.0)),
                         [](const auto& info) {
                             return "Frame" + std::to_string(std::get<0>(info.param)) + "Dpi" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace velmarine::app::test
