#pragma once

// What plots take from the program around them, as small interfaces of the core's own: the plot windows a
// new run opens (and the window they were last zoomed to), and the messages, text output and noise band option
// the plot and compare windows use. The window layer implements them with Qt, tests with fakes.

#include "plot/RunView.h"

#include <optional>

namespace velmarine {

class PlotSurface;
class Prompt;
class Run;
class TextPrinter;

// The plot windows of runs, as acquisition reaches them.
class PlotWindows {
public:
    virtual ~PlotWindows() = default;
    // Opens the run's plot window (a new one when the run has none, else the one it has), makes it visible,
    // captions it with the run's ID and returns its plot box, laid out for the run's data window.
    virtual PlotSurface& open(Run& run) = 0;
    // Makes the window's "Close", "Print..." and "Remove" buttons visible.
    virtual void showPlotButtons(Run& run) = 0;
    // The data window the user last set with the mouse in any run's plot window: the window of the last left-drag
    // zoom, or nullopt when there has been none or a right-click reset came after it.
    virtual std::optional<DataWindow> lastZoom() const = 0;
};

// The program around the plot and compare windows.
class PlotContext {
public:
    virtual ~PlotContext() = default;
    virtual Prompt& prompt() = 0;
    // The text output every table is printed through (it holds the printer workaround).
    virtual TextPrinter& textPrinter() = 0;
    // Whether curves show value ± noise as a band behind them.
    virtual bool showNoiseBand() const = 0;
};

}  // namespace velmarine
