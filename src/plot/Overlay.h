#pragma once

// Several runs drawn in one plot: the same frame, axes, scaling and clipping as a run's own plot, each run's
// curve in its own colour from a colour-blind-safe table, a legend with the identifiers, an optional stacked
// offset, the noise bands when asked, and a statistics table with one row per run. One drawing routine serves
// the compare window, its printed page and velmarine-cli's overlay files.

#include "core/Rgb.h"
#include "model/StatisticsTable.h"
#include "plot/RunView.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace velmarine {

class PlotSurface;
class Run;
class TextPrinter;

// At most this many runs in one overlay.
inline constexpr std::size_t kMaxOverlayRuns = 8;

// The run colours, in the order runs get them: Okabe and Ito's colour-blind-safe set, the darker colours first
// and yellow, the faintest on white, last.
inline constexpr std::array<Rgb, kMaxOverlayRuns> kRunColours{{
    {0, 114, 178},    // blue
    {213, 94, 0},     // vermillion
    {0, 158, 115},    // bluish green
    {204, 121, 167},  // reddish purple
    {230, 159, 0},    // orange
    {86, 180, 233},   // sky blue
    {0, 0, 0},        // black
    {240, 228, 66},   // yellow
}};

// The texts of an overlay's drawing.
inline constexpr const char* kOverlayTitle = "Compared Runs";
inline constexpr const char* kOverlayRunColumn = "Run";
inline constexpr const char* kOverlaySamplesColumn = "Samples";

// The runs of one overlay (not owned: whoever holds the overlay drops a run before it goes), their colours, the
// stacked offset and the data window with its tick spacing.
class Overlay {
public:
    struct Curve {
        const Run* run = nullptr;
        Rgb colour;
    };

    // The first kMaxOverlayRuns runs given, in kRunColours' order, with the default window.
    explicit Overlay(const std::vector<const Run*>& runs);

    const std::vector<Curve>& curves() const { return curves_; }
    bool empty() const { return curves_.empty(); }
    // Drops the run; the others keep their colours and close up. False when it was not in the overlay.
    bool remove(const Run* run);

    // Curve k is drawn shifted up by k x step (0: no offset). The window does not follow: resetView does.
    float offsetStep() const { return offsetStep_; }
    void setOffsetStep(float step);
    float offsetOf(std::size_t k) const { return static_cast<float>(k) * offsetStep_; }

    // The legend line of curve k: the run's identifier, and its offset when it is shifted ("+0.250").
    std::string legendText(std::size_t k) const;

    // The data window and its tick spacing (set by the drawing from the surface's scale).
    const RunView& view() const { return view_; }
    RunView& view() { return view_; }
    // The default window over every curve with its offset, the value range widened by yScal as a run's own
    // default window is. False (the window unchanged) when no run has samples.
    bool resetView(float yScal);
    // As a mouse zoom: the corners within the fixed limits and the wavelengths of all the runs.
    bool zoomTo(float x1, float x2, float y1, float y2);

private:
    std::vector<Curve> curves_;
    float offsetStep_ = 0;
    RunView view_;
};

// The statistics of the overlay's data window: a header, then one row per run in its colour (run number, the
// figures of its first series over the window's wavelengths, without the offset, and "n of N" samples).
StatisticsTable overlayStatistics(const Overlay& overlay);

// How an overlay is drawn.
struct OverlayLook {
    bool noiseBand = false;  // value ± noise behind each curve
    Rgb text{1, 1, 1};       // frame, grid, texts
};

// Lays the surface out for the overlay's window (as a plot box is: labels, title and table in the margins),
// chooses the tick spacing on it and draws: noise bands, axes, curves, the legend (in the corner of the frame
// where it hides the fewest samples), title and statistics table.
// The surface is not cleared. doForm as for the statistics of a run (false on the printer).
void drawOverlay(PlotSurface& surface, Overlay& overlay, TextPrinter& text, bool doForm, const OverlayLook& look);

// The overlay on the printer page with title and credit lines, as a run's page; ends the document. The
// overlay's window and tick spacing are left as they were. False when the page could not be sent.
bool printOverlayPage(PlotSurface& printer, Overlay& overlay, TextPrinter& text, const OverlayLook& look);

}  // namespace velmarine
