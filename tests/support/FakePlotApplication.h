#pragma once

// The program around the drawing pipeline, faked for tests: a run collection, a recording plot box per run,
// a scripted prompt, and a log of every call the pipeline makes on the program.

#include "model/Run.h"
#include "plot/DataSimulate.h"
#include "plot/PlotHost.h"
#include "plot/TextPrinter.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPrompt.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmarine::test {

// A run of one series with the given wavelengths and values (noise 0, a raw row of the values).
std::unique_ptr<Run> makeRun(const std::vector<float>& x, const std::vector<float>& y, std::string id = "1 - 42");

// Fills runs with fixed samples, or fails as a missing database does.
class FakeDatasetSource final : public DatasetSource {
public:
    bool takeData(Run& run) override;

    bool available = true;
    std::vector<float> x, y;
    int calls = 0;
};

class FakePlotApplication final : public PlotApplication, public PlotWindows {
public:
    // PlotApplication
    DatasetSource& binDataObj() override { return database; }
    PlotWindows& plotWindows() override { return *this; }
    Prompt& prompt() override { return prompter; }
    DataSimulate& dataSimulate() override { return simulate; }
    TextPrinter& textPrinter() override { return text; }
    float unitCnv() const override { return 1.0f; }
    bool showNoiseBand() const override { return noiseBand; }
    int MousePointer() const override { return pointer; }
    void setMousePointer(int p) override;
    bool mainEnabled() const override { return enabled; }
    void enableMain() override;
    void removeRun(Run& run) override;
    void refreshRunList() override { log.push_back("mainList_Refresh"); }
    void appendToAutosave(Run& run) override { log.push_back("autosave " + run.id()); }
    bool continueWithNextSpectrum() const override { return continueOption; }
    Run* findRun(const std::string& id) override;
    void deleteRun(const std::string& id) override;
    void acquire(int count, const std::string& pID) override;

    // PlotWindows: every run's box is a recording surface made on first use.
    PlotSurface& open(Run& run) override;
    PlotSurface* plotBox(Run& run) override;
    void showPlotButtons(Run& run) override { log.push_back("buttons " + run.id()); }

    // Adds a run to the collection and returns it.
    Run& add(std::unique_ptr<Run> run);
    RecordingSurface* boxOf(const std::string& id);

    FakeDatasetSource database;
    ScriptedPrompt prompter;
    DataSimulate simulate;
    TextPrinter text;
    int pointer = 0;
    std::vector<int> pointerHistory;
    bool enabled = true;
    bool continueOption = false;
    bool noiseBand = false;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Run>> runs;
    std::map<std::string, std::unique_ptr<RecordingSurface>> boxes;
};

}  // namespace velmarine::test
