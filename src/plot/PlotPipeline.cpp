#include "plot/PlotPipeline.h"

#include "core/Prompt.h"
#include "model/SpecData.h"
#include "plot/Axes.h"
#include "plot/DataSimulate.h"
#include "plot/NoiseBand.h"
#include "plot/PlotHost.h"
#include "plot/PlotLayout.h"
#include "plot/PlotSurface.h"
#include "plot/ScaleRecord.h"
#include "plot/StatisticsCaption.h"

#include <algorithm>
#include <array>
#include <string>

namespace velmarine {

namespace {

constexpr const char* kYTitle = " I/F";
constexpr float kDefaultYScal = 1.05f;
// Values are pulled into a window this many times as high as the data window, about its centre, so that no
// surface gets coordinates far off the page.
constexpr float kPullFactor = 10;
// A continued acquisition keeps the newest run and this many predecessors.
constexpr int kKeptPredecessors = 5;

// The main window shows the hourglass while a run finishes drawing.
class BusyPointer {
public:
    explicit BusyPointer(PlotApplication& app) : app_(app), saved_(app.MousePointer())
    {
        app_.setMousePointer(PlotApplication::kHourglass);
    }
    ~BusyPointer() { app_.setMousePointer(saved_); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    PlotApplication& app_;
    int saved_;
};

PlotSurface* surfaceFor(SpecData& run, PlotApplication& app, PlotSurface* useObj)
{
    return useObj ? useObj : app.plotWindows().plotBox(run);
}

// Draws point i: its values pulled into the tenfold window, joined to the previous point (the first point of a
// pass only becomes the previous point).
void drawPoint(SpecData& run, std::int32_t i, PlotSurface* surface)
{
    const PlotScaling& ps = run.PS;
    const float c = (ps.minY + ps.maxY) / 2;
    const float lo = c - kPullFactor * (c - ps.minY);
    const float hi = 2 * c - lo;
    const std::int32_t n = std::clamp<std::int32_t>(run.nChannels(), 0, static_cast<std::int32_t>(run.lastY.size()));
    const auto yVals = run.YVals();
    std::array<float, std::tuple_size_v<decltype(run.lastY)>> y{};
    for (std::int32_t j = 0; j < n; ++j) {
        y[static_cast<std::size_t>(j)] =
            std::clamp(yVals[static_cast<std::size_t>(i) * static_cast<std::size_t>(run.nChannels()) +
                             static_cast<std::size_t>(j)],
                       lo, hi);
    }
    plotSegment(run, run.XVals()[static_cast<std::size_t>(i)], y.data(), n, i > 0 ? surface : nullptr);
}

}  // namespace

bool BinDataSource::takeData(SpecData& run)
{
    return run.takeData(database_);
}

bool PlotData(SpecData& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj)
{
    if (!PlotDataSetup(run, app, doForm, newData, useObj)) {
        return false;
    }
    if (!PlotDataPlot(run, app, doForm, newData, useObj)) {
        return false;
    }
    PlotDataFinish(run, app, doForm, newData, useObj);
    return true;
}

bool PlotDataSetup(SpecData& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj)
{
    if (newData) {
        if (!app.binDataObj().takeData(run) || run.NSpecData() < 1 || run.nRaws() < 1) {
            app.prompt().ask(
                Message{"Problem in Data setup:\nIs a database loaded?", Buttons::Ok, Icon::None, "Error!"});
            app.mainFormSDDelete(run);
            return false;
        }
        run.set4PS(kDefaultYScal);
    }

    PlotSurface* surface = useObj;
    const PlotScaling& ps = run.PS;
    if (useObj && doForm) {
        applyScale(run, *useObj);
    } else if (useObj) {
        // A surface of its own (the printer): laid out here; the tick spacing stays the window's.
        SDPScale(*useObj, kYTitle, ps.maxX, ps.minX, ps.maxY, ps.minY);
    } else if (doForm) {
        surface = &app.plotWindows().Init_SDPBox(run);
        SDScaleSave(run, *surface, app.unitCnv());
    } else {
        return false;  // neither a window nor a surface: nothing to draw on
    }

    if (doForm) {
        surface->setAutoRedraw(true);
    }
    if (app.showNoiseBand()) {
        // Behind everything: the axes and the curve are drawn over it.
        const BandSamples samples{run.XVals(), run.YVals(), static_cast<std::size_t>(run.nChannels()), run.NoiseVals(),
                                  0.0f};
        drawNoiseBand(*surface, run.PS, samples, bandColour(run.plotColors()[0]));
    }
    drawAxes(*surface, run.PS, run.plotColors()[0], run.unitFactor);
    if (doForm) {
        app.plotWindows().showPlotButtons(run);
    }
    run.nPlotted = 0;
    return true;
}

bool PlotDataPlot(SpecData& run, PlotApplication& app, bool /*doForm*/, bool newData, PlotSurface* useObj)
{
    PlotSurface* surface = surfaceFor(run, app, useObj);
    std::int32_t avail = run.NSpecData();
    if (newData) {
        avail = app.dataSimulate().count(run.handle, 0);
        if (avail == -1) {
            app.mainFormSDDelete(run);
            return false;
        }
    }
    // The source may announce more points than the run holds (it answers the previous run's count).
    const std::int32_t drawable = std::min(avail, run.NSpecData());
    while (run.nPlotted < drawable) {
        drawPoint(run, run.nPlotted, surface);
        ++run.nPlotted;
    }
    if (avail >= run.NSpecData() && newData) {
        app.dataSimulate().release(run.handle);
        run.handle = -1;
    }
    return true;
}

void PlotDataFinish(SpecData& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj)
{
    {
        const BusyPointer busy(app);
        PlotSurface* surface = surfaceFor(run, app, useObj);
        if (surface) {
            if (doForm && newData) {
                surface->setAutoRedraw(true);
                for (std::int32_t i = 0; i < run.NSpecData(); ++i) {
                    drawPoint(run, i, surface);
                }
            }
            const PlotScaling& ps = run.PS;
            const float h = -surface->TextHeight(kLineProbe);
            surface->setCurrentX(ps.minX);
            surface->setCurrentY(ps.minY - 2.5f * h);
            if (run.testType == 1) {
                surface->Print(kPlotTitle);
                surface->setCurrentX(ps.minX);
                statisticsCaption(run, app.textPrint(), doForm, *surface);
            }
        }
    }

    if (run.testType == 1 && doForm && newData && app.continueWithNextSpectrum()) {
        if (!run.prevID.empty()) {
            SpecData* p = app.findRun(run.prevID);
            for (int step = 0; step < kKeptPredecessors && p; ++step) {
                p = p->prevID.empty() ? nullptr : app.findRun(p->prevID);
            }
            if (p && p != &run) {
                const std::string oldest = p->ID();
                app.deleteRun(oldest);
            }
        }
        const std::string id = run.ID();
        app.acquireSpectrum(1, id);
        app.mainList_Refresh();
        app.appendToAutosave(run);
        return;
    }
    if (newData) {
        app.appendToAutosave(run);
    }
    if (!app.mainEnabled()) {
        app.enableMain();
    }
}

void drawClippedSegment(PlotSurface& surface, const PlotScaling& window, float x, float y, float lastX, float lastY,
                        Rgb color)
{
    const float minX = window.minX, maxX = window.maxX, minY = window.minY, maxY = window.maxY;
    // Both ends inside the wavelength range, whichever way the segment runs: the two detectors overlap, so the
    // polyline steps back once, and a test of only the leading end would let that step reach past an edge.
    if (!(x >= minX && x <= maxX && lastX >= minX && lastX <= maxX)) {
        return;
    }
    if (y >= minY && y <= maxY && lastY >= minY && lastY <= maxY) {
        surface.Line(x, y, lastX, lastY, color);
        return;
    }
    float xl = x, yl = y, xh = lastX, yh = lastY;
    if (lastY <= y) {
        xl = lastX;
        yl = lastY;
        xh = x;
        yh = y;
    }
    float dx = xh - xl;
    float dy = yh - yl;
    if (dy <= 0) {
        return;  // level and outside the window
    }
    if (yh > maxY && yl < maxY) {
        xh = std::clamp(xl + (maxY - yl) * dx / dy, minX, maxX);
        yh = maxY;
        dy = yh - yl;
        dx = xh - xl;
    }
    if (dy > 0 && yh > minY && yl < minY) {
        xl = std::clamp(xh - (yh - minY) * dx / dy, minX, maxX);  // rounding never pushes a cut outside
        yl = minY;
    }
    // A segment that only touches an edge from outside (one end exactly on it) stays outside.
    if (yh >= minY && yl <= maxY && yl >= minY && yh <= maxY) {
        surface.Line(xl, yl, xh, yh, color);
    }
}

void plotSegment(SpecData& run, float x, const float* y, std::int32_t n, PlotSurface* surface)
{
    n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(run.lastY.size()));
    if (surface) {
        for (std::int32_t j = 0; j < n; ++j) {
            drawClippedSegment(*surface, run.PS, x, y[j], run.lastX, run.lastY[static_cast<std::size_t>(j)],
                               run.plotColors()[static_cast<std::size_t>(j)]);
        }
    }
    for (std::int32_t j = 0; j < n; ++j) {
        run.lastY[static_cast<std::size_t>(j)] = y[j];
    }
    run.lastX = x;
}

}  // namespace velmarine
