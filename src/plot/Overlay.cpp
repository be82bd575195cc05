/*
 * Keeps up to eight runs with their colours, a stacked offset and one shared data window, and
 * draws them onto any PlotSurface. drawOverlay fits the surface's scale and tick spacing to the
 * overlay's window, then paints noise bands, axes, clipped curves, a legend and the statistics
 * rows, in that order, so later layers cover earlier ones. Curves are looked up by index, so curve
 * k's offset is always k times the step, and removing a run shifts the offsets of every run after
 * it. printOverlayPage draws on the printer, then restores the window and tick spacing that
 * drawing replaced.
 */
#include "plot/Overlay.h"

#include "model/NumberText.h"
#include "model/Run.h"
#include "plot/Axes.h"
#include "plot/DefaultView.h"
#include "plot/NoiseBand.h"
#include "plot/PlotLayout.h"
#include "plot/PlotSurface.h"
#include "plot/PrintedPage.h"
#include "plot/RunDrawing.h"
#include "plot/TextPrinter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace velmarine {

namespace {

constexpr Rgb kLegendBackground{255, 255, 255};
constexpr float kPullFactor = 10;

// Values of magnitude kMarkerMagnitude or more are left out of the default window, as are
// non-finite values.
bool usable(float v)
{
    return std::isfinite(v) && std::fabs(v) < kMarkerMagnitude;
}

// The wavelength range of all the runs: the lowest first wavelength to the highest last one.
std::optional<std::pair<float, float>> wavelengthLimits(const std::vector<Overlay::Curve>& curves)
{
    // Only each run's first and last wavelengths are read, and runs without samples are skipped.
    // The result is empty only when every run is empty.
    std::optional<std::pair<float, float>> limits;
    for (const Overlay::Curve& curve : curves) {
        const auto x = curve.run->wavelengths();
        if (x.empty()) {
            continue;
        }
        if (!limits) {
            limits = std::pair(x.front(), x.back());
        } else {
            limits->first = std::min(limits->first, x.front());
            limits->second = std::max(limits->second, x.back());
        }
    }
    return limits;
}

void drawCurve(PlotSurface& surface, const DataWindow& window, const Run& run, float offset, Rgb colour)
{
    // Clamps values into a band ten times the window's height about its centre. For a window of 0
    // to 1, c is 0.5, lo is -4.5 and hi is 5.5.
    const float c = (window.minY + window.maxY) / 2;
    const float lo = c - kPullFactor * (c - window.minY);
    const float hi = 2 * c - lo;
    const auto x = run.wavelengths();
    const auto y = run.values();
    const auto stride = static_cast<std::size_t>(run.seriesCount());
    // Only the first series is drawn; series are interleaved, so sample k of it sits at k ×
    // stride.
    auto value = [&](std::size_t k) { return std::clamp(y[k * stride] + offset, lo, hi); };
    // Joins each sample to the one before, so a run with fewer than two samples draws nothing;
    // drawClippedSegment drops any segment with an end outside the wavelength range.
    for (std::size_t k = 1; k < x.size(); ++k) {
        drawClippedSegment(surface, window, x[k], value(k), x[k - 1], value(k - 1), colour);
    }
}

// Samples of the curves (with their offsets) inside the box: what a legend there would hide.
std::size_t hiddenSamples(const Overlay& overlay, float left, float right, float bottom, float top)
{
    std::size_t hidden = 0;
    const auto& curves = overlay.curves();
    for (std::size_t k = 0; k < curves.size(); ++k) {
        const auto x = curves[k].run->wavelengths();
        const auto y = curves[k].run->values();
        const auto stride = static_cast<std::size_t>(curves[k].run->seriesCount());
        for (std::size_t i = 0; i < x.size(); ++i) {
            const float v = y[i * stride] + overlay.offsetOf(k);
            // The box edges count as inside, and the value includes the curve's offset but is not
            // clamped.
            hidden += x[i] >= left && x[i] <= right && v >= bottom && v <= top ? 1 : 0;
        }
    }
    return hidden;
}

// The legend in the corner of the frame where it hides the fewest samples (top right first): a sample of each
// curve's line and its text, on white.
void drawLegend(PlotSurface& surface, const Overlay& overlay, Rgb frameColour)
{
    const DataWindow& v = overlay.view().window;
    const auto& curves = overlay.curves();
    // The scale's y axis runs upwards, so text heights come back negative in data units and are
    // negated here.
    const float h = -surface.textHeight(kLineProbe);
    const float em = surface.textWidth("M");
    float textWidth = 0;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        textWidth = std::max(textWidth, surface.textWidth(overlay.legendText(k)));
    }
    const float sample = 3 * em;
    // Width and height are capped at the window's extent, so the legend never outgrows the frame.
    const float width = std::min(v.maxX - v.minX, em / 2 + sample + em + textWidth + em / 2);
    const float height = std::min(v.maxY - v.minY, static_cast<float>(curves.size()) * h + h / 2);
    const float marginX = em / 2, marginY = h / 4;
    struct Corner {
        float left, top;
    };
    // Corners in order of preference: top right, top left, bottom right, bottom left. For the
    // bottom corners, top is set so that the box's bottom sits marginY above minY.
    const std::array<Corner, 4> corners{{{v.maxX - marginX - width, v.maxY - marginY},
                                         {v.minX + marginX, v.maxY - marginY},
                                         {v.maxX - marginX - width, v.minY + marginY + height},
                                         {v.minX + marginX, v.minY + marginY + height}}};
    Corner best = corners[0];
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (const Corner& c : corners) {
        const std::size_t hidden = hiddenSamples(overlay, c.left, c.left + width, c.top - height, c.top);
        // A strict comparison keeps the earlier corner on ties, so when every corner hides nothing
        // the legend goes top right.
        if (hidden < fewest) {
            fewest = hidden;
            best = c;
        }
    }
    // When the legend is as wide or tall as the window, the margins push it past an edge; this
    // pulls it back inside.
    const float left = std::max(v.minX, best.left), right = std::min(v.maxX, best.left + width);
    const float top = std::min(v.maxY, best.top), bottom = std::max(v.minY, best.top - height);
    const std::array<PlotPoint, 4> box{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
    surface.polygon(box, kLegendBackground);
    surface.line(left, top, right, bottom, frameColour, true);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        // Entries start a quarter line below the top, one line apart, with the sample line at each
        // entry's middle.
        const float lineTop = top - h / 4 - static_cast<float>(k) * h;
        surface.line(left + em / 2, lineTop - h / 2, left + em / 2 + sample, lineTop - h / 2, curves[k].colour);
        surface.setForeColor(curves[k].colour);
        surface.setCurrentX(left + em / 2 + sample + em);
        surface.setCurrentY(lineTop);
        surface.printText(overlay.legendText(k));
    }
}

}  // namespace

Overlay::Overlay(const std::vector<const Run*>& runs)
{
    for (const Run* run : runs) {
        // Null runs are skipped and do not use up a colour; the colour index is the count of
        // curves kept so far, which stays below kMaxOverlayRuns.
        if (run != nullptr && curves_.size() < kMaxOverlayRuns) {
            curves_.push_back({run, kRunColours.at(curves_.size())});
        }
    }
    // With no samples, resetView returns false and the view keeps its default-constructed state.
    resetView(kDefaultMargin);
}

bool Overlay::remove(const Run* run)
{
    // Only the first curve holding the run is removed. The later curves keep their colours but
    // move down one index, and so one offset step.
    const auto found = std::find_if(curves_.begin(), curves_.end(), [run](const Curve& c) { return c.run == run; });
    if (found == curves_.end()) {
        return false;
    }
    curves_.erase(found);
    return true;
}

void Overlay::setOffsetStep(float step)
{
    // A non-finite step means no offset; negative steps are kept and stack the curves downwards.
    offsetStep_ = std::isfinite(step) ? step : 0.0f;
}

std::string Overlay::legendText(std::size_t k) const
{
    std::string text = curves_.at(k).run->id();
    if (const float offset = offsetOf(k); offset != 0) {
        // A positive offset gets an explicit plus, e.g. 0.25 gives " +0.250"; a negative one gets
        // only a space before its formatted value.
        text += (offset < 0 ? " " : " +") + formatRounded(offset, 3);
    }
    return text;
}

bool Overlay::resetView(float yScal)
{
    const auto limits = wavelengthLimits(curves_);
    if (!limits) {
        return false;
    }
    // Starting from the extreme floats means any usable sample replaces them; if none does, the
    // minimum stays above the maximum and the check below returns false.
    float xMin = std::numeric_limits<float>::max(), xMax = std::numeric_limits<float>::lowest();
    float yMin = xMin, yMax = xMax;
    for (std::size_t k = 0; k < curves_.size(); ++k) {
        const Run& run = *curves_[k].run;
        const auto x = run.wavelengths();
        const auto y = run.values();
        const auto stride = static_cast<std::size_t>(run.seriesCount());
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (usable(x[i])) {
                xMin = std::min(xMin, x[i]);
                xMax = std::max(xMax, x[i]);
            }
            // Usability is tested on the raw value, before the offset is added, and apart from x,
            // so a sample can count for x but not for y.
            if (usable(y[i * stride])) {
                yMin = std::min(yMin, y[i * stride] + offsetOf(k));
                yMax = std::max(yMax, y[i * stride] + offsetOf(k));
            }
        }
    }
    if (xMin > xMax || yMin > yMax) {
        return false;
    }
    widenValueRange(yMin, yMax, xMin, yScal);
    // The window is bounded by the first and last wavelengths of the runs, not by the sample
    // extremes found above.
    view_.window.zoomTo({xMin, xMax, yMin, yMax}, {limits->first, limits->second});
    return true;
}

bool Overlay::zoomTo(float x1, float x2, float y1, float y2)
{
    const auto limits = wavelengthLimits(curves_);
    if (!limits) {
        return false;
    }
    view_.window.zoomTo({x1, x2, y1, y2}, {limits->first, limits->second});
    return true;
}

StatisticsTable overlayStatistics(const Overlay& overlay)
{
    const DataWindow& v = overlay.view().window;
    StatisticsTable table;
    std::string header;
    for (const char* label :
         {kOverlayRunColumn, "Average", "Std dev.", "Min value", "Max value", "% Change", kOverlaySamplesColumn}) {
        header += statisticsColumn(label);
    }
    table.lines.push_back({header, Rgb{1, 1, 1}});
    for (const Overlay::Curve& curve : overlay.curves()) {
        // Figures come from the window's wavelength range only; offsets play no part.
        const RangeFigures figures = rangeFigures(*curve.run, v.minX, v.maxX);
        // A run with no series gets default figures rather than being left out.
        const SeriesFigures first = figures.series.empty() ? SeriesFigures{} : figures.series.front();
        table.lines.push_back({statisticsColumn(std::to_string(curve.run->number)) + figureColumns(first) +
                                   std::to_string(figures.samples) + " of " + std::to_string(curve.run->sampleCount()),
                               curve.colour});
        table.samples += figures.samples;
    }
    return table;
}

void drawOverlay(PlotSurface& surface, Overlay& overlay, TextPrinter& text, bool doForm, const OverlayLook& look)
{
    RunView& view = overlay.view();
    const DataWindow& v = view.window;
    // The layout follows the surface's current font, so the printer's font must be chosen before
    // this call.
    fitScaleToData(surface, kYTitle, v.maxX, v.minX, v.maxY, v.minY);
    chooseTicks(surface, view);

    const auto& curves = overlay.curves();
    // Bands first, then the axes over them, then the curves over both.
    if (look.noiseBand) {
        for (std::size_t k = 0; k < curves.size(); ++k) {
            const Run& run = *curves[k].run;
            const BandSamples samples{run.wavelengths(), run.values(), static_cast<std::size_t>(run.seriesCount()),
                                      run.noise(), overlay.offsetOf(k)};
            drawNoiseBand(surface, v, samples, bandColour(curves[k].colour));
        }
    }
    drawAxes(surface, view, look.text);
    for (std::size_t k = 0; k < curves.size(); ++k) {
        drawCurve(surface, v, *curves[k].run, overlay.offsetOf(k), curves[k].colour);
    }
    if (!curves.empty()) {
        drawLegend(surface, overlay, look.text);
    }

    const float h = -surface.textHeight(kLineProbe);
    surface.setForeColor(look.text);
    surface.setCurrentX(v.minX);
    // The title goes two and a half lines below the data, in the bottom margin that fitScaleToData
    // reserves.
    surface.setCurrentY(v.minY - 2.5f * h);
    surface.printText(kOverlayTitle);
    for (const StatisticsLine& line : overlayStatistics(overlay).lines) {
        surface.setCurrentX(v.minX);
        text.beginLine(doForm, surface, line.text, line.colour);
        text.endLine(doForm, surface);
    }
}

bool printOverlayPage(PlotSurface& printer, Overlay& overlay, TextPrinter& text, const OverlayLook& look)
{
    const char* fontName = choosePrinterFont(printer);
    // Drawing changes the view's tick spacing for this surface; the screen's view is saved so it
    // can be restored.
    const RunView kept = overlay.view();
    drawOverlay(printer, overlay, text, false, look);
    const RunView printed = overlay.view();
    // The printed window is still needed for the page texts, so it was copied before this restore.
    overlay.view() = kept;
    std::string title;
    for (const Overlay::Curve& curve : overlay.curves()) {
        title += (title.empty() ? "" : ", ") + std::to_string(curve.run->number);
    }
    printPageTexts(printer, printed.window, fontName, std::string(kOverlayTitle) + ": runs " + title);
    return printer.finish();
}

}  // namespace velmarine
