#pragma once

// What the drawing pipeline needs from the rest of the program, as small interfaces of the core's own: the
// database facade, the run's plot window and the application around it. The window layer implements them
// with Qt, velmarine-cli with files, tests with fakes.

#include <string>

namespace velmarine {

class Database;
class DataSimulate;
class PlotSurface;
class Prompt;
class Run;
class TextPrinter;

// The database facade, as a run taking its data sees it.
class DatasetSource {
public:
    virtual ~DatasetSource() = default;
    // Fills the run with the samples of the current dataset (wavelengths, values, noise, raw row and the
    // counts). False when no database is loaded or the dataset cannot be read; the run keeps what it had.
    virtual bool takeData(Run& run) = 0;
};

// The facade itself as a DatasetSource.
class DatabaseSource final : public DatasetSource {
public:
    explicit DatabaseSource(Database& database) : database_(database) {}
    bool takeData(Run& run) override;

private:
    Database& database_;
};

// The plot windows, as the pipeline reaches them.
class PlotWindows {
public:
    virtual ~PlotWindows() = default;
    // Opens the run's plot window (a new one when the run has none, else the one it has), makes it visible,
    // captions it with the run's ID, makes it the run's SDPF and returns its plot box.
    virtual PlotSurface& open(Run& run) = 0;
    // The plot box of the run's window; nullptr when the run has no window.
    virtual PlotSurface* plotBox(Run& run) = 0;
    // Makes the window's "Close", "Print..." and "Remove" buttons visible.
    virtual void showPlotButtons(Run& run) = 0;
};

// The application around the pipeline: the main window's objects and commands.
class PlotApplication {
public:
    // The main window's mouse pointer while a run finishes drawing.
    static constexpr int kHourglass = 11;

    virtual ~PlotApplication() = default;

    virtual DatasetSource& binDataObj() = 0;
    virtual PlotWindows& plotWindows() = 0;
    virtual Prompt& prompt() = 0;
    virtual DataSimulate& dataSimulate() = 0;
    virtual TextPrinter& textPrinter() = 0;
    // The display factor of I/F values (the main window's unitCnv, 1.0).
    virtual float unitCnv() const = 0;
    // Whether plots show value ± noise as a band behind the curve (an option of the viewer, off unless asked).
    virtual bool showNoiseBand() const { return false; }

    virtual int MousePointer() const = 0;
    virtual void setMousePointer(int pointer) = 0;
    virtual bool mainEnabled() const = 0;
    virtual void enableMain() = 0;

    // Removes the run with its window and refreshes the list (removeRun). The run is gone afterwards.
    virtual void removeRun(Run& run) = 0;
    virtual void refreshRunList() = 0;
    // Appends the run to the autosave file (reopenAutosave, writeBlock, close); failures are the
    // application's to report.
    virtual void appendToAutosave(Run& run) = 0;

    // The continuation of acquisition: the option's check mark, the collection lookups, the removal by key
    // of a sequence's oldest run, and the next acquisition. The removed run leaves the collection and the
    // run list only: its plot window stays open and keeps working (zoom, print, export) until it is closed.
    virtual bool continueWithNextSpectrum() const = 0;
    virtual Run* findRun(const std::string& id) = 0;
    virtual void deleteRun(const std::string& id) = 0;
    virtual void acquire(int count, const std::string& pID) = 0;
};

}  // namespace velmarine
