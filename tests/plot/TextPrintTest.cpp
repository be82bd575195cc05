/*
 * Tests TextPrinter, which prints a line in coloured pieces onto a surface: beginLine opens it,
 * text adds pieces, and endLine finishes it and moves to the left scale edge one line lower. A
 * RecordingSurface records each text call with its position and colour. With the printer
 * workaround on and doForm false, the pieces are held and printed once as the whole line in the
 * first piece's colour. With doForm true, or with the workaround off, each piece is printed as it
 * comes.
 */
#include "plot/TextPrinter.h"

#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

namespace velmarine {
namespace {

using test::RecordingSurface;
using Text = RecordingSurface::TextCall;

// Distinct colours show which piece's colour a printed text carries.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};

// Twips as user units, text position at (1000, 2000).
struct TextPrinterTest : ::testing::Test {
    TextPrinterTest()
    {
        surface.setCurrentX(1000);
        surface.setCurrentY(2000);
    }
    // Prints "AB", "C" and "DEF" as one line in red, green and blue.
    void printThreePieces(bool doForm)
    {
        out.beginLine(doForm, surface, "AB", kRed);
        out.text(doForm, surface, "C", kGreen);
        out.text(doForm, surface, "DEF", kBlue);
        out.endLine(doForm, surface);
    }
    RecordingSurface surface;
    TextPrinter out;
};

TEST_F(TextPrinterTest, WorkaroundOnThePrinterPrintsTheWholeLineOnceInItsStartingColour)
{
    out.setPrinterWorkaround(true);
    printThreePieces(false);
    EXPECT_EQ(surface.texts(), (std::vector<Text>{{1000, 2000, "ABCDEF", kRed}}));
    EXPECT_EQ(surface.currentX(), surface.scaleLeft());
    EXPECT_EQ(surface.currentY(), 2000 + RecordingSurface::kLineHeight);

    // The next line starts afresh.
    surface.setCurrentX(1000);
    out.beginLine(false, surface, "X", kBlue);
    out.endLine(false, surface);
    // The line below starts at 2200, so one line here is 200 twips high.
    EXPECT_EQ(surface.texts().back(), (Text{1000, 2200, "X", kBlue}));
}

TEST_F(TextPrinterTest, OnAPlotWindowTheWorkaroundHasNoEffect)
{
    out.setPrinterWorkaround(true);
    printThreePieces(true);
    // Each piece starts where the previous one ended: C at 1200 after AB, and DEF at 1300 after C.
    EXPECT_EQ(surface.texts(),
              (std::vector<Text>{{1000, 2000, "AB", kRed}, {1200, 2000, "C", kGreen}, {1300, 2000, "DEF", kBlue}}));
    EXPECT_EQ(surface.currentX(), surface.scaleLeft());
    EXPECT_EQ(surface.currentY(), 2200);
}

TEST_F(TextPrinterTest, WithoutTheWorkaroundThePrinterGetsEachPieceAtOnce)
{
    EXPECT_FALSE(out.printerWorkaround());
    printThreePieces(false);
    EXPECT_EQ(surface.textStrings(), (std::vector<std::string>{"AB", "C", "DEF"}));
    // The surface's colour is left at the last piece's colour.
    EXPECT_EQ(surface.foreColor(), kBlue);
}

TEST_F(TextPrinterTest, DirectLineEndPrintsNothingAndEndsTheLine)
{
    surface.setScale(500, 1, 3000, 0);  // Y grows upwards: a line down is a smaller Y
    surface.setCurrentX(800);
    surface.setCurrentY(0.5f);
    out.endLine(true, surface);
    EXPECT_TRUE(surface.texts().empty());
    EXPECT_EQ(surface.currentX(), 500);
    // The drop is the line height converted to this surface's Y units.
    EXPECT_FLOAT_EQ(surface.currentY(), 0.5f - RecordingSurface::kLineHeight / 10800);
}

}  // namespace
}  // namespace velmarine
