#pragma once

// The plot windows of the program, one per run, and what they need from the main window.

#include "plot/PlotServices.h"
#include "ui/PrintJob.h"
#include "ui/TwipsMapping.h"

#include <QSize>

#include <functional>
#include <memory>
#include <optional>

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
    // Files a plot must never be written over (the autosave file, the open database): each with the word
    // that names it in the refusal ("autosave", "database").
    std::function<std::vector<ProtectedFile>()> protectedFiles;

    // mainLeft, mainBottom and workArea from a main window: its outer edges (frame included, as the window system
    // reports it) and its screen's available geometry.
    void placeBeside(const std::function<const QWidget*()>& mainWindow);
};

// Opens the plot windows for acquisition: one per run, made on first use and reused afterwards.
class PlotWindowRegistry final : public PlotWindows {
public:
    explicit PlotWindowRegistry(PlotFormServices services);
    ~PlotWindowRegistry() override;
    PlotWindowRegistry(const PlotWindowRegistry&) = delete;
    PlotWindowRegistry& operator=(const PlotWindowRegistry&) = delete;

    // Makes the run's window (or reuses it), captions it with the run's ID, shows it and returns its plot box.
    PlotSurface& open(Run& run) override;
    void showPlotButtons(Run& run) override;

    // The run's window, or nullptr.
    static PlotWindow* formOf(const Run& run);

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
    PlotFormServices services_;
    std::optional<QSize> knownFrame_;
    PrintJob printJob_;
    std::unique_ptr<FileDialog> qtFileDialog_;
};

}  // namespace velmarine::ui
