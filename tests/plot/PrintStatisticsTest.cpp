#include "plot/PrintStatistics.h"

#include "model/Run.h"
#include "model/StatisticsTable.h"
#include "plot/TextPrinter.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace velmarine {
namespace {

using test::RecordingSurface;

// A run of two series over 800 to 1100 nm, drawn on a surface scaled like a plot: 700 to 1200 nm across
// 10000 twips, I/F 1 at the top to 0 at the bottom over 5000 twips.
struct StatisticsCaptionTest : ::testing::Test {
    StatisticsCaptionTest() : surface(10000, 5000)
    {
        run.setSeriesCount(2);
        run.setData({800, 900, 1000, 1100}, {1, 10, 3, 20, 5, 30, 7, 40}, {0, 0, 0, 0}, {}, 4, 0);
        run.view.window.minX = 800;
        run.view.window.maxX = 1050;
        surface.setScale(700, 1, 1200, 0);
        surface.setCurrentX(800);
        surface.setCurrentY(0.2f);
    }
    velmarine::Run run;
    RecordingSurface surface;
    TextPrinter textPrinter;
};

void expectTableAtX0(const RecordingSurface& surface, const Run& run)
{
    const StatisticsTable table = statisticsTable(run, run.view.window.minX, run.view.window.maxX);
    const auto texts = surface.texts();
    ASSERT_EQ(texts.size(), table.lines.size());
    const float line = RecordingSurface::kLineHeight / 5000;  // one text line in I/F units
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, table.lines[i].text);
        EXPECT_EQ(texts[i].colour, table.lines[i].colour);
        EXPECT_NEAR(texts[i].x, 800, 1e-3) << i;  // every line starts where the first did
        EXPECT_NEAR(texts[i].y, 0.2f - static_cast<float>(i) * line, 1e-5) << i;
    }
}

TEST_F(StatisticsCaptionTest, EveryLineStartsAtTheFirstLinesX)
{
    printStatistics(run, textPrinter, true, surface);
    expectTableAtX0(surface, run);
    const auto texts = surface.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].colour, (Rgb{1, 1, 1}));
    EXPECT_EQ(texts[2].colour, (Rgb{255, 1, 1}));
    EXPECT_EQ(texts[3].text, "N.B. Statistics are for 3 out of 4 samples");
    EXPECT_EQ(surface.foreColor(), (Rgb{1, 1, 1}));
}

TEST_F(StatisticsCaptionTest, UnderThePrinterWorkaroundEachLineIsOnePrintInItsColour)
{
    textPrinter.setPrinterWorkaround(true);
    printStatistics(run, textPrinter, false, surface);
    expectTableAtX0(surface, run);
}

}  // namespace
}  // namespace velmarine
