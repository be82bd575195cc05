// The tests' recording surface logs every call made on a surface, state changes included, so that a test can
// state a drawing's whole sequence of calls; and text output shown through that log.

#include "support/RecordingSurface.h"
#include "plot/TextPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmarine {
namespace {

using test::RecordingSurface;
using Call = RecordingSurface::Call;

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// The log is a list of call variants compared with ==; the surface is 14400 by 10800 twips, so its
// default scale is one user unit per twip until setScale changes it.
TEST(RecordingSurfaceLog, EveryCallInOrderWithTheStateItSet)
{
    RecordingSurface surface(14400, 10800);
    EXPECT_TRUE(surface.calls().empty());  // making the surface is not a call of the code under test

    // Taken as left, top, right, bottom: logged as left 0, top 100, width 1000 and height 0 - 100
    // = -100.
    surface.setScale(0, 100, 1000, 0);
    // Moving the left edge keeps the width and height, so the right edge shifts to 1010.
    surface.setScaleLeft(10);
    surface.setForeColor(kRed);
    surface.setDrawStyle(DrawStyle::Dotted);
    surface.setPersistent(true);
    surface.setCurrentX(100);
    surface.setCurrentY(50);
    // Logged with the current position (100, 50), followed by the TextCall it draws there in the
    // foreground red.
    surface.printText("AB", false);
    // After "AB" the position is two characters on: 2 * kCharWidth twips, at 1000 user units per
    // 14400 twips, added to x = 100; y stays 50 in the log.
    surface.printText("");
    // The line takes the colour and style set earlier; the final false in its log entry marks it
    // as no box.
    surface.line(10, 0, 20, 100);
    surface.clear();
    surface.setFont("Arial", 8, true);
    surface.finish();

    const std::vector<Call> expected{
        RecordingSurface::ScaleCall{0, 100, 1000, -100},
        RecordingSurface::ScaleCall{10, 100, 1000, -100},
        RecordingSurface::ForeColorCall{kRed},
        RecordingSurface::DrawStyleCall{DrawStyle::Dotted},
        RecordingSurface::AutoRedrawCall{true},
        RecordingSurface::CurrentXCall{100},
        RecordingSurface::CurrentYCall{50},
        RecordingSurface::PrintCall{"AB", false, 100, 50},
        RecordingSurface::TextCall{100, 50, "AB", kRed},
        // The empty Print ends the line and draws nothing.
        RecordingSurface::PrintCall{"", true, 100 + 2 * 1000.0f * RecordingSurface::kCharWidth / 14400, 50},
        RecordingSurface::LineCall{10, 0, 20, 100, kRed, DrawStyle::Dotted, false},
        RecordingSurface::ClsCall{},
        RecordingSurface::FontCall{"Arial", 8, true},
        RecordingSurface::EndDocCall{},
    };
    ASSERT_EQ(surface.calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Only PrintCall entries carry derived positions; every other entry must match exactly.
        if (const auto* print = std::get_if<RecordingSurface::PrintCall>(&expected[i])) {
            // Positions that come out of the scale's arithmetic are compared within a float's rounding.
            const auto* got = std::get_if<RecordingSurface::PrintCall>(&surface.calls()[i]);
            ASSERT_NE(got, nullptr) << "call " << i;
            EXPECT_EQ(got->text, print->text);
            EXPECT_EQ(got->endLine, print->endLine);
            EXPECT_FLOAT_EQ(got->x, print->x) << "call " << i;
            EXPECT_FLOAT_EQ(got->y, print->y) << "call " << i;
        } else {
            EXPECT_EQ(surface.calls()[i], expected[i]) << "call " << i;
        }
    }

    // What was drawn or sent, without the state set on the way.
    const std::vector<Call> drawn = surface.drawingCalls();
    // Prints are not drawing calls: the first drawn entry is the TextCall that follows the first
    // PrintCall.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_TRUE(std::holds_alternative<RecordingSurface::TextCall>(drawn[0]));
    EXPECT_TRUE(std::holds_alternative<RecordingSurface::LineCall>(drawn[1]));
    EXPECT_TRUE(std::holds_alternative<RecordingSurface::EndDocCall>(drawn.back()));
    // callsOf picks the entries of one alternative, here both prints.
    EXPECT_EQ(surface.callsOf<RecordingSurface::PrintCall>().size(), 2u);
}

// The surface keeps its twip scale, so positions count in kCharWidth steps: "C" starts after two
// characters, the closing print after three.
TEST(RecordingSurfaceLog, DirectTextOutputSetsTheColourOfEachPieceAndEndsTheLineWithAnEmptyPrint)
{
    RecordingSurface surface;
    TextPrinter out;
    out.beginLine(true, surface, "AB", kRed);
    out.text(true, surface, "C", kBlue);
    out.endLine(true, surface);

    // The TextCalls are left out so that only colour changes and prints are compared.
    std::vector<RecordingSurface::Call> withoutTexts;
    for (const Call& call : surface.calls()) {
        if (!std::holds_alternative<RecordingSurface::TextCall>(call)) {
            withoutTexts.push_back(call);
        }
    }
    EXPECT_EQ(withoutTexts, (std::vector<Call>{
                                RecordingSurface::ForeColorCall{kRed},
                                RecordingSurface::PrintCall{"AB", false, 0, 0},
                                RecordingSurface::ForeColorCall{kBlue},
                                RecordingSurface::PrintCall{"C", false, 2 * RecordingSurface::kCharWidth, 0},
                                RecordingSurface::PrintCall{"", true, 3 * RecordingSurface::kCharWidth, 0},
                            }));
}

// With the workaround the pieces are collected and sent once on endLine, so blue is never set and
// "ABC" is drawn in red.
TEST(RecordingSurfaceLog, BufferedTextOutputPrintsTheWholeLineOnceInItsStartingColour)
{
    RecordingSurface surface;
    TextPrinter out;
    out.setPrinterWorkaround(true);
    out.beginLine(false, surface, "AB", kRed);
    out.text(false, surface, "C", kBlue);
    out.endLine(false, surface);

    EXPECT_EQ(surface.calls(), (std::vector<Call>{
                                   RecordingSurface::ForeColorCall{kRed},
                                   RecordingSurface::PrintCall{"ABC", true, 0, 0},
                                   RecordingSurface::TextCall{0, 0, "ABC", kRed},
                               }));
}

}  // namespace
}  // namespace velmarine
