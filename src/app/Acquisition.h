#pragma once

// The making of a new run, from start to end: fetch the dataset navigation shows, make the run, open its plot
// window (at the run's default window, or at the last zoom when the user keeps it), draw it, append it to the autosave
// file and, in a continued sequence, keep five predecessors and ask for the next run. Plain C++ over small interfaces,
// so that tests drive it with fakes.

#include "database/DatasetRow.h"

#include <optional>
#include <string>

namespace velmarine {
class Database;
class PlotWindows;
class Prompt;
class Run;
class RunList;
class TextPrinter;
}  // namespace velmarine

namespace velmarine::app {

class Acquisition {
public:
    // A continued sequence keeps the newest run and this many predecessors.
    static constexpr int kKeptPredecessors = 5;

    // The database as acquisition reads it.
    class Source {
    public:
        virtual ~Source() = default;
        // Fetches the dataset navigation shows (the first when none is) and returns its identifier; nullopt or
        // empty when none can be read (no database loaded).
        virtual std::optional<std::string> fetch() = 0;
        // Fills the run with the samples of the last fetch; false when they cannot be read.
        virtual bool fill(Run& run) = 0;
    };

    // What the sequence asks of the main window around it.
    class Host {
    public:
        virtual ~Host() = default;
        // The run leaves the collection, with its window (its data could not be read).
        virtual void removeRun(Run& run) = 0;
        // A sequence's oldest run leaves the collection and the run list; its open window keeps it.
        virtual void dropRun(const std::string& id) = 0;
        virtual void refreshRunList() = 0;
        // False when the append failed; the host has told the user.
        virtual bool appendToAutosave(const Run& run) = 0;
        // The "Continue with next spectrum" option.
        virtual bool continueWithNextSpectrum() const = 0;
        // Asks for the next run of the sequence, made later once this one has finished.
        virtual void continueLater(const std::string& previousRunId) = 0;
        // The hourglass while a run finishes drawing.
        virtual void setBusy(bool busy) = 0;
        // The main window takes input again, if it did not.
        virtual void enableMain() = 0;
        virtual bool showNoiseBand() const = 0;
        // The "Keep Zoom for New Plots" option: a new run opens at the window of the last zoom.
        virtual bool keepZoomForNewPlots() const = 0;
    };

    Acquisition(Source& source, RunList& runs, PlotWindows& windows, Prompt& prompt, TextPrinter& text, Host& host);

    // Makes a run of the dataset the database is on (the first when none is) and shows it; previousRunId names
    // the run before it in a continued sequence.
    void acquire(const std::string& previousRunId);
    // Opens the window of a run that was never drawn (loaded from a save file) and draws it from its values;
    // nothing is fetched or autosaved.
    void show(Run& run);

    // The next run number (the first run gets 1), and the last one given.
    int nextRunNumber() { return ++lastRunNumber_; }
    int lastRunNumber() const { return lastRunNumber_; }

private:
    void drawInWindow(Run& run);
    // Removes the run kKeptPredecessors + 1 steps back along the run's chain of predecessors, if there is one.
    void dropOldestPredecessor(const Run& run);

    Source& source_;
    RunList& runs_;
    PlotWindows& windows_;
    Prompt& prompt_;
    TextPrinter& text_;
    Host& host_;
    int lastRunNumber_ = 0;
};

// The database facade as acquisition's source.
class DatabaseSource final : public Acquisition::Source {
public:
    explicit DatabaseSource(Database& database) : database_(database) {}
    std::optional<std::string> fetch() override;
    bool fill(Run& run) override;

private:
    Database& database_;
    std::optional<DatasetRow> row_;  // the last fetch
};

}  // namespace velmarine::app
