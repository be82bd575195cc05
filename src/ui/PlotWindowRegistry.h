#pragma once

// The plot windows of the program, one per run, owned here, and what they need from the main window.

#include "plot/PlotServices.h"
#include "ui/PrintJob.h"
#include "ui/RememberedFolders.h"
#include "ui/TwipsMapping.h"

#include <QObject>
#include <QSize>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QWidget;

namespace velmarine::ui {

class FileDialog;
class PlotWindow;
class PrintDialog;

// What the plot windows need from the main window.
struct PlotFormServices {
    // The program around the windows (drawing, printing, messages): the main window's.
    std::function<PlotContext&()> application;
    // The main window's removal of a run with its window ("Remove"). The run and its window must stay alive
    // until control is back in the event loop (the button's click is still running).
    std::function<void(Run&)> removeRun;
    // The main window's outer left and bottom edges and the desktop work area, in twips: where new windows go.
    std::function<int()> mainLeft;
    std::function<int()> mainBottom;
    std::function<TwipsRect()> workArea;
    // The dialogs; nullptr for Qt's own.
    PrintDialog* printDialog = nullptr;
    FileDialog* fileDialog = nullptr;
    // Where the save dialogs start: the folder of the last export, when remembered.
    std::optional<FolderMemory> folders;
    // Files a plot must never be written over (the autosave file, the open database): each with the word
    // that names it in the refusal ("autosave", "database").
    std::function<std::vector<ProtectedFile>()> protectedFiles;

    // mainLeft, mainBottom and workArea from a main window: its outer edges (frame included, as the window system
    // reports it) and its screen's available geometry.
    void placeBeside(const std::function<const QWidget*()>& mainWindow);
};

// The plot windows, one per run, made on first use and reused afterwards; acquisition opens them. A window
// lives until its run goes, which the registry is told of: a run that leaves the collection comes here, to be
// destroyed with its window or to be kept while its window is open.
//
// Windows are known by their run's address: a run is one object for its whole life, while its identifier can
// be carried by another run at the same time (a dropped run and the same run loaded back). Every run that goes
// passes through remove or keep, so no address comes back while the registry still knows it.
class PlotWindowRegistry final : public PlotWindows {
public:
    // Runs that left the collection whose windows stay open, at most (a long continued sequence would otherwise
    // keep a window, and its images, for every run it ever made).
    static constexpr std::size_t kMaxKeptRuns = 6;

    explicit PlotWindowRegistry(PlotFormServices services);
    ~PlotWindowRegistry() override;
    PlotWindowRegistry(const PlotWindowRegistry&) = delete;
    PlotWindowRegistry& operator=(const PlotWindowRegistry&) = delete;

    // Makes the run's window (or reuses it), captions it with the run's ID, shows it and returns its plot box.
    PlotSurface& open(Run& run) override;
    void showPlotButtons(Run& run) override;
    std::optional<DataWindow> lastZoom() const override { return lastZoom_; }
    // A window tells of the mouse setting its run's data window: a zoom to `window`, which new plots may open at,
    // or a reset to the run's own data (with or without Shift), after which they open at their own again.
    void zoomed(const DataWindow& window) { lastZoom_ = window; }
    void zoomReset() { lastZoom_.reset(); }

    // The run's window, or nullptr (a run never drawn has none).
    PlotWindow* windowOf(const Run& run) const;
    // Every window, in no particular order.
    std::vector<PlotWindow*> windows() const;

    // The run goes: its window closes now, and the run and the window are destroyed once control is back in the
    // event loop (the run may be going from inside its own window's event or its own drawing).
    void remove(std::unique_ptr<Run> run);
    // The run has left the collection (a continued sequence dropped it), but its open window keeps it until the
    // window is hidden, the program ends or more than kMaxKeptRuns newer runs are kept. A run whose window is not
    // open goes at once, as remove does.
    void keep(std::unique_ptr<Run> run);
    // Closes the run's window; a run the registry keeps goes with it, as remove does.
    void removeKept(const Run& run);
    // Every window goes now, with the runs kept and those waiting to go (the program's exit).
    void removeAll();
    // A window tells of being hidden: a kept run cannot be shown again once its window is hidden, so it goes.
    void windowHidden(const PlotWindow& window);

    PlotContext& application() { return services_.application(); }
    void removeRun(Run& run) { services_.removeRun(run); }
    int mainLeft() const;
    int mainBottom() const;
    TwipsRect workArea() const;
    // The program's one print job, which the compare windows share.
    PrintJob& printJob() { return printJob_; }
    // The file dialog, with `parent` for Qt's own.
    FileDialog& fileDialog(QWidget* parent);
    // The frame the window system gave the first plot window it showed: new windows count it instead of an
    // estimate.
    std::optional<QSize> knownFrame() const { return knownFrame_; }
    void setKnownFrame(QSize frame) { knownFrame_ = frame; }

private:
    struct Entry {
        std::unique_ptr<Run> kept;           // the run, when it is kept here
        std::unique_ptr<PlotWindow> window;  // declared after the run: it goes first, it refers to the run
    };
    // The run's entry out of the registry; an empty entry when there is none.
    Entry take(const Run* run);
    void destroyLater(Entry entry);

    PlotFormServices services_;
    std::unordered_map<const Run*, Entry> entries_;
    std::deque<const Run*> keptOrder_;  // the kept runs, oldest first
    std::vector<Entry> going_;          // destroyed from the event loop
    QObject timers_;                    // the destruction waiting for the event loop goes with the registry
    std::optional<QSize> knownFrame_;
    std::optional<DataWindow> lastZoom_;
    PrintJob printJob_;
    std::unique_ptr<FileDialog> qtFileDialog_;
    std::unique_ptr<FileDialog> rememberingDialog_;
};

}  // namespace velmarine::ui
