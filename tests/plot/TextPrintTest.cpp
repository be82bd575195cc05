#include "plot/TextPrint.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace velmarine {
namespace {

using test::RecordingSurface;
using Text = RecordingSurface::TextCall;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// Twips as user units, text position at (1000, 2000).
struct TextPrintTest : ::testing::Test {
    TextPrintTest()
    {
        surface.setCurrentX(1000);
        surface.setCurrentY(2000);
    }
    void printThreePieces(bool doForm)
    {
        out.printLineStart(doForm, surface, "AB", kRed);
        out.printText(doForm, surface, "C", kGreen);
        out.printText(doForm, surface, "DEF", kBlue);
        out.printLineEnd(doForm, surface);
    }
    RecordingSurface surface;
    TextPrint out;
};

TEST_F(TextPrintTest, WorkaroundOnThePrinterPrintsTheWholeLineOnceInItsStartingColour)
{
    out.setPrinterWorkaround(true);
    printThreePieces(false);
    EXPECT_EQ(surface.texts(), (std::vector<Text>{{1000, 2000, "ABCDEF", kRed}}));
    EXPECT_EQ(surface.CurrentX(), surface.ScaleLeft());
    EXPECT_EQ(surface.CurrentY(), 2000 + RecordingSurface::kLineHeight);

    // The next line starts afresh.
    surface.setCurrentX(1000);
    out.printLineStart(false, surface, "X", kBlue);
    out.printLineEnd(false, surface);
    EXPECT_EQ(surface.texts().back(), (Text{1000, 2200, "X", kBlue}));
}

TEST_F(TextPrintTest, OnAPlotWindowTheWorkaroundHasNoEffect)
{
    out.setPrinterWorkaround(true);
    printThreePieces(true);
    EXPECT_EQ(surface.texts(),
              (std::vector<Text>{{1000, 2000, "AB", kRed}, {1200, 2000, "C", kGreen}, {1300, 2000, "DEF", kBlue}}));
    EXPECT_EQ(surface.CurrentX(), surface.ScaleLeft());
    EXPECT_EQ(surface.CurrentY(), 2200);
}

TEST_F(TextPrintTest, WithoutTheWorkaroundThePrinterGetsEachPieceAtOnce)
{
    EXPECT_FALSE(out.printerWorkaround());
    printThreePieces(false);
    EXPECT_EQ(surface.textStrings(), (std::vector<std::string>{"AB", "C", "DEF"}));
    EXPECT_EQ(surface.ForeColor(), kBlue);
}

TEST_F(TextPrintTest, DirectLineEndPrintsNothingAndEndsTheLine)
{
    surface.Scale(500, 1, 3000, 0);  // Y grows upwards: a line down is a smaller Y
    surface.setCurrentX(800);
    surface.setCurrentY(0.5f);
    out.printLineEnd(true, surface);
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_EQ(surface.CurrentX(), 500);
    EXPECT_FLOAT_EQ(surface.CurrentY(), 0.5f - RecordingSurface::kLineHeight / 10800);
}

}  // namespace
}  // namespace velmarine
