#pragma once

// Runs and the program around plots, faked for tests: runs made from given samples, the plot windows of runs
// as recording surfaces, and the plot windows' context.

#include "model/Run.h"
#include "plot/PlotServices.h"
#include "plot/TextPrinter.h"
#include "support/RecordingSurface.h"
#include "support/ScriptedPrompt.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmarine::test {

// A run of one series with the given wavelengths and values (noise 0, a raw row of the values).
std::unique_ptr<Run> makeRun(const std::vector<float>& x, const std::vector<float>& y, std::string id = "1 - 42");

// Every run's plot box is a recording surface the size of a new window's box, made on first use; opening a
// window and showing its buttons are logged.
class FakePlotWindows final : public PlotWindows {
public:
    explicit FakePlotWindows(std::vector<std::string>& sharedLog) : log(sharedLog) {}

    PlotSurface& open(Run& run) override;
    void showPlotButtons(Run& run) override { log.push_back("buttons " + run.id()); }
    std::optional<DataWindow> lastZoom() const override { return std::nullopt; }

    RecordingSurface* boxOf(const std::string& id);

    std::vector<std::string>& log;
    std::map<std::string, std::unique_ptr<RecordingSurface>> boxes;
};

class FakePlotContext final : public PlotContext {
public:
    Prompt& prompt() override { return prompter; }
    TextPrinter& textPrinter() override { return text; }
    bool showNoiseBand() const override { return noiseBand; }

    ScriptedPrompt prompter;
    TextPrinter text;
    bool noiseBand = false;
};

}  // namespace velmarine::test
