// The main window's placement and resize rule on screens of every usual logical DPI and behind any frame: the
// whole frame inside the work area in both placements, the minimum the window system is told, and the list
// fitted exactly after growing back (a pixel that is no whole number of twips must not leave it unfitted).

#include "MainFormHarness.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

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

class MainFormGeometryTest : public ::testing::TestWithParam<std::tuple<GeometryCase, bool>> {
protected:
    void SetUp() override
    {
        const GeometryCase& c = std::get<0>(GetParam());
        h = std::make_unique<Harness>([&](MainFormServices& s) { s.twips = ui::TwipsMapping{c.dpi, c.dpi}; });
        h->form->adoptFrame(c.frame);
        const bool tall = std::get<1>(GetParam());
        workArea = tall ? ui::TwipsRect{300, 450, 27000, 15300} : ui::TwipsRect{300, 450, 19200, 7200};
        h->start(workArea);
        settle();
    }
    mainForm& form() { return *h->form; }
    // The window's outer rectangle in twips, from its pixels and the frame it counts.
    ui::TwipsRect outerTwips()
    {
        const QRect outer(form().pos(), form().size() + form().frameExtra());
        return ui::toTwips(form().twips(), outer);
    }

    std::unique_ptr<Harness> h;
    ui::TwipsRect workArea;
};

TEST_P(MainFormGeometryTest, WholeFrameInsideTheWorkArea)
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

TEST_P(MainFormGeometryTest, WindowSystemStopsAShrinkWhereTheListKeepsItsMinimum)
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

TEST_P(MainFormGeometryTest, ShrinkTheWindowSystemAllowsGrowsBackToAnExactlyFittedList)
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

INSTANTIATE_TEST_SUITE_P(Screens, MainFormGeometryTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()), [](const auto& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) ? "Tall" : "Compact");
                         });

}  // namespace
}  // namespace velmarine::app::test
