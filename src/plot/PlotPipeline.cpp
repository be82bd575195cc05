#include "plot/PlotPipeline.h"

#include "core/Prompt.h"
#include "database/Database.h"
#include "model/Run.h"
#include "plot/Axes.h"
#include "plot/DataSimulate.h"
#include "plot/NoiseBand.h"
#include "plot/PlotHost.h"
#include "plot/PlotLayout.h"
#include "plot/PlotSurface.h"
#include "plot/PrintStatistics.h"
#include "plot/RecordedScale.h"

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

PlotSurface* surfaceFor(Run& run, PlotApplication& app, PlotSurface* useObj)
{
    return useObj ? useObj : app.plotWindows().plotBox(run);
}

// Draws point i: its values pulled into the tenfold window, joined to the previous point (the first point of a
// pass only becomes the previous point).
void drawPoint(Run& run, std::int32_t i, PlotSurface* surface)
{
    const PlotScaling& ps = run.view;
    const float c = (ps.minY + ps.maxY) / 2;
    const float lo = c - kPullFactor * (c - ps.minY);
    const float hi = 2 * c - lo;
    const std::int32_t n = std::clamp<std::int32_t>(run.seriesCount(), 0, static_cast<std::int32_t>(run.lastY.size()));
    const auto yVals = run.values();
    std::array<float, std::tuple_size_v<decltype(run.lastY)>> y{};
    for (std::int32_t j = 0; j < n; ++j) {
        y[static_cast<std::size_t>(j)] =
            std::clamp(yVals[static_cast<std::size_t>(i) * static_cast<std::size_t>(run.seriesCount()) +
                             static_cast<std::size_t>(j)],
                       lo, hi);
    }
    plotSegment(run, run.wavelengths()[static_cast<std::size_t>(i)], y.data(), n, i > 0 ? surface : nullptr);
}

}  // namespace

bool DatabaseSource::takeData(Run& run)
{
    // The row acquisition has just read; the current dataset when there is none.
    std::optional<DatasetRow> row = database_.lastRead();
    if (!row) {
        row = database_.read(kCurrentDataset);
    }
    return row && run.takeRow(*row);
}

bool PlotData(Run& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj)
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

bool PlotDataSetup(Run& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj)
{
    if (newData) {
        if (!app.binDataObj().takeData(run) || run.sampleCount() < 1 || run.rawCount() < 1) {
            app.prompt().ask(
                Message{"Problem in Data setup:\nIs a database loaded?", Buttons::Ok, Icon::None, "Error!"});
            app.removeRun(run);
            return false;
        }
        run.resetView(kDefaultYScal);
    }

    PlotSurface* surface = useObj;
    const PlotScaling& ps = run.view;
    if (useObj && doForm) {
        applyRecordedScale(run, *useObj);
    } else if (useObj) {
        // A surface of its own (the printer): laid out here; the tick spacing stays the window's.
        fitScaleToData(*useObj, kYTitle, ps.maxX, ps.minX, ps.maxY, ps.minY);
    } else if (doForm) {
        surface = &app.plotWindows().open(run);
        recordScale(run, *surface, app.unitCnv());
    } else {
        return false;  // neither a window nor a surface: nothing to draw on
    }

    if (doForm) {
        surface->setPersistent(true);
    }
    if (app.showNoiseBand()) {
        // Behind everything: the axes and the curve are drawn over it.
        const BandSamples samples{run.wavelengths(), run.values(), static_cast<std::size_t>(run.seriesCount()), run.noise(),
                                  0.0f};
        drawNoiseBand(*surface, run.view, samples, bandColour(run.plotColors()[0]));
    }
    drawAxes(*surface, run.view, run.plotColors()[0], run.unitFactor);
    if (doForm) {
        app.plotWindows().showPlotButtons(run);
    }
    run.nPlotted = 0;
    return true;
}

bool PlotDataPlot(Run& run, PlotApplication& app, bool /*doForm*/, bool newData, PlotSurface* useObj)
{
    PlotSurface* surface = surfaceFor(run, app, useObj);
    std::int32_t avail = run.sampleCount();
    if (newData) {
        avail = app.dataSimulate().count(run.handle, 0);
        if (avail == -1) {
            app.removeRun(run);
            return false;
        }
    }
    // The source may announce more points than the run holds (it answers the previous run's count).
    const std::int32_t drawable = std::min(avail, run.sampleCount());
    while (run.nPlotted < drawable) {
        drawPoint(run, run.nPlotted, surface);
        ++run.nPlotted;
    }
    if (avail >= run.sampleCount() && newData) {
        app.dataSimulate().release(run.handle);
        run.handle = -1;
    }
    return true;
}

void PlotDataFinish(Run& run, PlotApplication& app, bool doForm, bool newData, PlotSurface* useObj)
{
    {
        const BusyPointer busy(app);
        PlotSurface* surface = surfaceFor(run, app, useObj);
        if (surface) {
            if (doForm && newData) {
                surface->setPersistent(true);
                for (std::int32_t i = 0; i < run.sampleCount(); ++i) {
                    drawPoint(run, i, surface);
                }
            }
            const PlotScaling& ps = run.view;
            const float h = -surface->textHeight(kLineProbe);
            surface->setCurrentX(ps.minX);
            surface->setCurrentY(ps.minY - 2.5f * h);
            if (run.testType == 1) {
                surface->printText(kPlotTitle);
                surface->setCurrentX(ps.minX);
                printStatistics(run, app.textPrinter(), doForm, *surface);
            }
        }
    }

    if (run.testType == 1 && doForm && newData && app.continueWithNextSpectrum()) {
        if (!run.previousRunId.empty()) {
            Run* p = app.findRun(run.previousRunId);
            for (int step = 0; step < kKeptPredecessors && p; ++step) {
                p = p->previousRunId.empty() ? nullptr : app.findRun(p->previousRunId);
            }
            if (p && p != &run) {
                const std::string oldest = p->id();
                app.deleteRun(oldest);
            }
        }
        const std::string id = run.id();
        app.acquire(1, id);
        app.refreshRunList();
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
        surface.line(x, y, lastX, lastY, color);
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
        surface.line(xl, yl, xh, yh, color);
    }
}

void plotSegment(Run& run, float x, const float* y, std::int32_t n, PlotSurface* surface)
{
    n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(run.lastY.size()));
    if (surface) {
        for (std::int32_t j = 0; j < n; ++j) {
            drawClippedSegment(*surface, run.view, x, y[j], run.lastX, run.lastY[static_cast<std::size_t>(j)],
                               run.plotColors()[static_cast<std::size_t>(j)]);
        }
    }
    for (std::int32_t j = 0; j < n; ++j) {
        run.lastY[static_cast<std::size_t>(j)] = y[j];
    }
    run.lastX = x;
}

}  // namespace velmarine
