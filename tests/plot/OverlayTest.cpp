// Several runs in one plot (colours, legend, stacked offset, statistics per run, printed page) and the noise
// band (cut to the frame, behind the curve, leaving the statistics alone), on the recording surface.

#include "plot/Overlay.h"
#include "model/StatisticsTable.h"
#include "plot/DefaultView.h"
#include "plot/NoiseBand.h"
#include "plot/PlotLayout.h"
#include "plot/PrintedPage.h"
#include "plot/RecordedScale.h"
#include "plot/RunDrawing.h"
#include "support/PlotFakes.h"
#include "support/RecordingSurface.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace velmarine {

// Readable corners in failures.
void PrintTo(const PlotPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

using test::RecordingSurface;

// Builds a run on eight fixed wavelengths from 800 to 2500 nm. Its id is "number - (1000+number)",
// for example 3 gives "3 - 1003". The y values are passed to setData twice, as given.
std::unique_ptr<Run> run(std::int32_t number, const std::vector<float>& y, std::vector<float> noise = {})
{
    const std::vector<float> x{800, 1000, 1200, 1400, 1600, 1800, 2000, 2500};
    auto r = std::make_unique<Run>();
    // An omitted noise becomes zeros, one per wavelength, so every array passed to setData has the
    // same length.
    if (noise.empty()) {
        noise.assign(x.size(), 0.0f);
    }
    const auto n = static_cast<std::int32_t>(x.size());
    r->setData(x, y, noise, y, n, n);
    r->number = number;
    r->setId(std::to_string(number) + " - " + std::to_string(1000 + number));
    return r;
}

// The curve segments drawn in one colour (neither horizontal nor vertical: not the axes).
std::vector<RecordingSurface::LineCall> curveLines(const RecordingSurface& surface, Rgb colour)
{
    std::vector<RecordingSurface::LineCall> result;
    for (const auto& l : surface.lines()) {
        // Frame lines are skipped through the box flag and axes through the axis-aligned test.
        // This counts all segments only when neighbouring values differ, as they do in every run
        // built here.
        if (!l.box && l.colour == colour && l.x1 != l.x2 && l.y1 != l.y2) {
            result.push_back(l);
        }
    }
    return result;
}

bool insideWindow(const PlotPoint& p, const DataWindow& w)
{
    // Inclusive on all four edges, so a point exactly on the frame counts as inside.
    return p.x >= w.minX && p.x <= w.maxX && p.y >= w.minY && p.y <= w.maxY;
}

// The runs vector owns the Runs whose pointers go to each Overlay, keeping them alive for the
// whole test.
struct OverlayFixture : ::testing::Test {
    std::vector<std::unique_ptr<velmarine::Run>> runs;
    TextPrinter text;
    RecordingSurface surface{7335, 3735};

    // Appends to runs on every call, so a second call adds more runs again numbered from 3. The
    // first two runs are numbered 3 and 4, which the printed title checks.
    Overlay overlayOf(std::size_t count)
    {
        std::vector<const velmarine::Run*> shown;
        for (std::size_t k = 0; k < count; ++k) {
            // Each run is lifted by 0.1 more than the one before: base 0.1, 0.2, 0.3, and so on.
            const float base = 0.1f * static_cast<float>(k + 1);
            runs.push_back(run(static_cast<std::int32_t>(k + 3),
                               {base, base + 0.1f, base + 0.3f, base + 0.2f, base, base + 0.05f, base + 0.1f, base},
                               std::vector<float>(8, 0.02f)));
            shown.push_back(runs.back().get());
        }
        return Overlay(shown);
    }
};

TEST_F(OverlayFixture, EachRunIsDrawnInItsColourWithItsIdentifierInTheLegend)
{
    Overlay overlay = overlayOf(3);
    drawOverlay(surface, overlay, text, true, {});
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(overlay.curves()[k].colour, kRunColours[k]);
        // Eight points give seven segments. None is flat, because consecutive values always
        // differ.
        EXPECT_EQ(curveLines(surface, kRunColours[k]).size(), 7u) << "run " << k;
        // The legend line: a short level line and the identifier in the run's colour.
        const auto texts = surface.texts();
        const auto legend =
            std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == runs[k]->id(); });
        ASSERT_NE(legend, texts.end()) << runs[k]->id();
        EXPECT_EQ(legend->colour, kRunColours[k]);
        // The legend text is placed in data coordinates, so it must fall inside the plot window.
        EXPECT_TRUE(insideWindow({legend->x, legend->y}, overlay.view().window));
    }
    // The first eight colours are all different; a ninth run is not taken.
    for (std::size_t a = 0; a < kRunColours.size(); ++a) {
        for (std::size_t b = a + 1; b < kRunColours.size(); ++b) {
            EXPECT_NE(kRunColours[a], kRunColours[b]);
        }
    }
    // Nine runs are offered, but the curves are capped at kMaxOverlayRuns.
    EXPECT_EQ(overlayOf(9).curves().size(), kMaxOverlayRuns);
}

TEST_F(OverlayFixture, TheStatisticsTableHasOneRowPerRunInItsColour)
{
    Overlay overlay = overlayOf(2);
    drawOverlay(surface, overlay, text, true, {});
    const StatisticsTable table = overlayStatistics(overlay);
    // One heading line plus one row for each of the two runs.
    ASSERT_EQ(table.lines.size(), 3u);
    EXPECT_EQ(table.lines[0].text.substr(0, 12), statisticsColumn(kOverlayRunColumn));
    for (std::size_t k = 0; k < 2; ++k) {
        const StatisticsLine& row = table.lines[k + 1];
        EXPECT_EQ(row.colour, kRunColours[k]);
        // The same figures as the run's own table over the same wavelengths.
        const DataWindow& shown = overlay.view().window;
        const std::string own = statisticsTable(*runs[k], shown.minX, shown.maxX).lines[1].text;
        // Columns 12 to 71 carry the figures. They must match row 1 of the run's own table taken
        // over the overlay window's wavelength range.
        EXPECT_EQ(row.text.substr(12, 60), own.substr(12, 60));
        // The first 12 characters of each row name the run by its number, not its id.
        EXPECT_EQ(row.text.substr(0, 12), statisticsColumn(std::to_string(runs[k]->number)));
    }
    const auto printed = surface.textStrings();
    EXPECT_NE(std::find(printed.begin(), printed.end(), kOverlayTitle), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), table.lines[2].text), printed.end());
}

TEST_F(OverlayFixture, AStackedOffsetShiftsEachCurveByItsStepAndShowsInTheLegend)
{
    Overlay plain = overlayOf(3);
    // Built from the same three runs as plain, so the two overlays differ only in their offset.
    Overlay stacked(std::vector<const velmarine::Run*>{runs[0].get(), runs[1].get(), runs[2].get()});
    stacked.setOffsetStep(0.5f);
    stacked.resetView(1.05f);
    // The default window grows to hold the top curve.
    EXPECT_GT(stacked.view().window.maxY, plain.view().window.maxY + 0.9f);
    EXPECT_EQ(stacked.legendText(0), runs[0]->id());
    // Run k is lifted by k × step and labelled with three decimals: 2 × 0.5 gives " +1.000". Run 0
    // is not shifted and gets no suffix.
    EXPECT_EQ(stacked.legendText(2), runs[2]->id() + " +1.000");

    // The same window for both, so that the segments compare point for point.
    plain.view() = stacked.view();
    RecordingSurface flat{7335, 3735};
    drawOverlay(flat, plain, text, true, {});
    drawOverlay(surface, stacked, text, true, {});
    for (std::size_t k = 0; k < 3; ++k) {
        const auto a = curveLines(flat, kRunColours[k]);
        const auto b = curveLines(surface, kRunColours[k]);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            // For example, run 2's segments sit 1.0 higher, while their x stays the same.
            EXPECT_NEAR(b[i].y1 - a[i].y1, 0.5f * static_cast<float>(k), 1e-4f);
            EXPECT_FLOAT_EQ(b[i].x1, a[i].x1);
        }
    }
    // The statistics are of the data, not of the shifted curve.
    EXPECT_EQ(overlayStatistics(plain).lines, overlayStatistics(stacked).lines);
}

TEST_F(OverlayFixture, TheLegendGoesToTheCornerWhereItHidesTheFewestSamples)
{
    // Low on the left, at the top on the right: the top right corner is taken, the top left is free.
    std::vector<float> x, y;
    // Eighteen samples from 800 to 2500 nm. The first twelve (800 to 1900) lie at 0.1 and the last
    // six (2000 to 2500) at 0.8.
    for (int i = 0; i <= 17; ++i) {
        x.push_back(800.0f + 100.0f * static_cast<float>(i));
        y.push_back(i < 12 ? 0.1f : 0.8f);
    }
    auto r = std::make_unique<velmarine::Run>();
    ASSERT_TRUE(r->setData(x, y, std::vector<float>(x.size(), 0.0f), y, 18, 18));
    r->setId("1 - 7");
    const Overlay one(std::vector<const velmarine::Run*>{r.get()});
    Overlay overlay = one;
    RecordingSurface big{14400, 10800};
    drawOverlay(big, overlay, text, true, {});
    const auto texts = big.texts();
    const auto legend = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "1 - 7"; });
    ASSERT_NE(legend, texts.end());
    // An x below 1000 nm and a y above 0.75 put the legend in the top left corner, away from the
    // high samples on the right.
    EXPECT_LT(legend->x, 1000.0f);
    EXPECT_GT(legend->y, 0.75f);
}

TEST_F(OverlayFixture, RemovingARunKeepsTheOthersColours)
{
    Overlay overlay = overlayOf(3);
    EXPECT_TRUE(overlay.remove(runs[0].get()));
    // A run that is no longer in the overlay is not found, so remove reports false.
    EXPECT_FALSE(overlay.remove(runs[0].get()));
    ASSERT_EQ(overlay.curves().size(), 2u);
    // The remaining runs keep their first colours instead of moving down the palette.
    EXPECT_EQ(overlay.curves()[0].colour, kRunColours[1]);
    EXPECT_EQ(overlay.curves()[1].colour, kRunColours[2]);
}

TEST_F(OverlayFixture, TheNoiseBandLiesBehindTheCurvesAndInsideTheFrameWhenZoomed)
{
    Overlay overlay = overlayOf(2);
    // A zoom that cuts the bands at all four edges.
    ASSERT_TRUE(overlay.zoomTo(1100, 2100, 0.25f, 0.45f));
    OverlayLook look;
    look.noiseBand = true;
    drawOverlay(surface, overlay, text, true, look);

    const auto calls = surface.calls();
    const auto fills = surface.callsOf<RecordingSurface::FillCall>();
    std::size_t bands = 0;
    for (const auto& fill : fills) {
        // Band fills are recognised by the tint of each curve's colour.
        if (fill.colour == bandColour(kRunColours[0]) || fill.colour == bandColour(kRunColours[1])) {
            ++bands;
            for (const PlotPoint& p : fill.corners) {
                EXPECT_TRUE(insideWindow(p, overlay.view().window)) << p.x << ", " << p.y;
            }
        }
    }
    EXPECT_EQ(bands, 2u);  // one piece per curve: the wavelengths only increase
    // Every band comes before the frame and the curves.
    const auto firstLine = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return std::holds_alternative<RecordingSurface::LineCall>(c);
    });
    const auto lastBand = std::find_if(calls.rbegin(), calls.rend(), [&](const auto& c) {
        const auto* fill = std::get_if<RecordingSurface::FillCall>(&c);
        return fill != nullptr && fill->colour != Rgb{255, 255, 255};
    });
    // lastBand.base() points one past the last band, so this compares the band's index + 1 with
    // the first line's index + 1. It holds only if the last band comes before the first line.
    EXPECT_LT(std::distance(calls.begin(), lastBand.base()), std::distance(calls.begin(), firstLine) + 1);

    // Every text (legend, labels, statistics) is the same with the band as without.
    RecordingSurface plain{7335, 3735};
    drawOverlay(plain, overlay, text, true, {});
    // The band only adds fills: the legend, labels and statistics text must be identical.
    EXPECT_EQ(surface.textStrings(), plain.textStrings());
}

TEST_F(OverlayFixture, ThePrintedPageHasTheOverlayTitleAndLeavesTheWindowAlone)
{
    Overlay overlay = overlayOf(2);
    // Copied before printing, so the window can be compared afterwards.
    const RunView before = overlay.view();
    RecordingSurface printer{12240, 15840};
    EXPECT_TRUE(printOverlayPage(printer, overlay, text, {}));
    EXPECT_EQ(overlay.view().window.minX, before.window.minX);
    EXPECT_EQ(overlay.view().window.maxY, before.window.maxY);
    const auto printed = printer.textStrings();
    // The title lists the run numbers, 3 and 4, taken from overlayOf's numbering.
    EXPECT_NE(std::find(printed.begin(), printed.end(), std::string(kOverlayTitle) + ": runs 3, 4"), printed.end());
    EXPECT_NE(std::find(printed.begin(), printed.end(), kCreditLine1), printed.end());
    // The last recorded call must be EndDoc, so the page document is closed.
    EXPECT_TRUE(std::holds_alternative<RecordingSurface::EndDocCall>(printer.calls().back()));
}

// The run's own plot: the band behind the curve when the program asks for it, and nothing else changes.
TEST(NoiseBandInPlot, DrawnBeforeTheAxesOnlyWhenAskedAndTheTableStaysTheSame)
{
    // Index 0 holds the text printed without the band and index 1 the text printed with it.
    std::vector<std::string> tables[2];
    for (const bool on : {false, true}) {
        TextPrinter text;
        auto r = run(1, {0.2f, 0.3f, 0.5f, 0.4f, 0.25f, 0.3f, 0.35f, 0.45f}, std::vector<float>(8, 0.05f));
        ASSERT_TRUE(resetView(*r, 1.05f));
        // Zoomed so that the band is cut at the top.
        r->view.window.zoomTo({900, 2100, 0.1f, 0.4f}, {800, 2500});
        RecordingSurface printer{12240, 15840};
        ASSERT_TRUE(printPage(*r, text, on, printer));
        const auto fills = printer.callsOf<RecordingSurface::FillCall>();
        // The single run gives exactly one band fill when the band is on, and none when it is off.
        EXPECT_EQ(fills.size(), on ? 1u : 0u);
        for (const auto& fill : fills) {
            EXPECT_EQ(fill.colour, bandColour(r->plotColors()[0]));
            for (const PlotPoint& p : fill.corners) {
                EXPECT_TRUE(insideWindow(p, r->view.window)) << p.x << ", " << p.y;
            }
        }
        if (on) {
            const auto& calls = printer.calls();
            const auto fill = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
                return std::holds_alternative<RecordingSurface::FillCall>(c);
            });
            const auto frame = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
                const auto* line = std::get_if<RecordingSurface::LineCall>(&c);
                return line != nullptr && line->box;
            });
            // The band's fill must come before the first frame line, so the frame is drawn over
            // it.
            EXPECT_LT(fill - calls.begin(), frame - calls.begin());
        }
        tables[on ? 1 : 0] = printer.textStrings();
    }
    // Turning the band on must leave every printed text unchanged.
    EXPECT_EQ(tables[0], tables[1]);
}

struct ClipCase {
    const char* name;
    std::vector<PlotPoint> polygon;
    std::vector<PlotPoint> expected;  // empty: nothing inside
};

void PrintTo(const ClipCase& c, std::ostream* out)
{
    *out << c.name;
}

class ClipPolygon : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipPolygon, KeepsThePartInsideTheRectangle)
{
    // The rectangle [0, 10] x [0, 10].
    const ClipCase& c = GetParam();
    // Clips each case to the square from 0 to 10 on both axes.
    const auto got = clipPolygon(c.polygon, 0, 10, 0, 10);
    EXPECT_EQ(got, c.expected);
}

// Edges crossing the square get new corners on its border: (15, 2) becomes (10, 2). A polygon with
// two corners gives nothing, and so does one lying wholly outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipPolygon,
    ::testing::Values(
        ClipCase{"Inside", {{1, 1}, {9, 1}, {9, 9}}, {{1, 1}, {9, 1}, {9, 9}}},
        ClipCase{"Outside", {{11, 1}, {19, 1}, {19, 9}}, {}},
        ClipCase{"CutAtTheRight", {{5, 2}, {15, 2}, {15, 4}, {5, 4}}, {{5, 2}, {10, 2}, {10, 4}, {5, 4}}},
        ClipCase{"CutAtTopAndBottom", {{2, -5}, {4, -5}, {4, 15}, {2, 15}}, {{2, 10}, {2, 0}, {4, 0}, {4, 10}}},
        ClipCase{"TooFewCorners", {{1, 1}, {2, 2}}, {}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return test::readableName(info.param.name); });

TEST(BandColour, IsALightTintOfTheCurve)
{
    // The three cases agree with moving each channel four fifths of the way to 255 and rounding: 0
    // becomes 204, and 114 + 0.8 × 141 = 226.8 becomes 227. White stays white.
    EXPECT_EQ(bandColour(Rgb{0, 0, 0}), (Rgb{204, 204, 204}));
    EXPECT_EQ(bandColour(Rgb{255, 255, 255}), (Rgb{255, 255, 255}));
    EXPECT_EQ(bandColour(Rgb{0, 114, 178}), (Rgb{204, 227, 240}));
}

}  // namespace
}  // namespace velmarine
