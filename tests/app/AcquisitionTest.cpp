// Acquisition's sequence: fetch, make the run, open its window, draw, autosave, keep five predecessors, continue.

#include "app/Acquisition.h"
#include "model/RunList.h"
#include "plot/DefaultView.h"
#include "plot/TextPrinter.h"
#include "support/PlotFakes.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace velmarine::app {
namespace {

using test::RecordingSurface;

// Eight points from 800 to 2500 nm, the dataset "42"; or no database, or a row that cannot be read.
class FakeSource final : public Acquisition::Source {
public:
    // Unloaded stands for no database, which gives nullopt; otherwise every fetch yields dataset
    // "42".
    std::optional<std::string> fetch() override { return loaded ? std::optional<std::string>("42") : std::nullopt; }
    bool fill(Run& run) override
    {
        if (!readable) {
            return false;
        }
        const std::vector<float> x{800, 1000, 1200, 1400, 1600, 1800, 2000, 2500};
        const std::vector<float> y{0.2f, 0.3f, 0.5f, 0.4f, 0.25f, 0.3f, 0.35f, 0.45f};
        // The values are passed a second time with zero noise for every point.
        return run.setData(x, y, std::vector<float>(x.size(), 0.0f), y, 8, 8);
    }

    bool loaded = true;
    bool readable = true;
};

// The main window as acquisition sees it, logging every call in one log with the windows'.
class FakeHost final : public Acquisition::Host {
public:
    // Shares the log with the fake plot windows, so the tests can check the order of host and
    // window calls against each other.
    FakeHost(RunList& runs, std::vector<std::string>& log) : runs_(runs), log_(log) {}

    void removeRun(Run& run) override
    {
        log_.push_back("remove " + run.id());
        runs_.take(run.id());
    }
    void dropRun(const std::string& id) override
    {
        log_.push_back("drop " + id);
        runs_.take(id);
    }
    void refreshRunList() override { log_.emplace_back("refresh"); }
    bool appendToAutosave(const Run& run) override
    {
        log_.push_back("autosave " + run.id());
        return autosaveWorks;
    }
    bool continueWithNextSpectrum() const override { return continueOption; }
    // Only logs the request, so a test sees at once which run the next acquisition would follow.
    void continueLater(const std::string& previousRunId) override { log_.push_back("continue " + previousRunId); }
    void setBusy(bool busy) override { busyHistory.push_back(busy); }
    void enableMain() override
    {
        // Logs only when the window goes from disabled to enabled, so tests that start enabled see
        // no "enableMain" entry.
        if (!enabled) {
            enabled = true;
            log_.emplace_back("enableMain");
        }
    }
    bool showNoiseBand() const override { return false; }
    bool keepZoomForNewPlots() const override { return false; }

    bool autosaveWorks = true;
    bool continueOption = false;
    bool enabled = true;
    std::vector<bool> busyHistory;

private:
    RunList& runs_;
    std::vector<std::string>& log_;
};

// Acquisition is declared last because members are built in declaration order: everything it
// refers to is built before it and destroyed after it.
struct AcquisitionTest : ::testing::Test {
    std::vector<std::string> log;
    RunList runs;
    FakeSource source;
    test::FakePlotWindows windows{log};
    test::ScriptedPrompt prompt;
    TextPrinter text;
    FakeHost host{runs, log};
    Acquisition acquisition{source, runs, windows, prompt, text, host};

    // A chain of earlier runs "first - 7" ... "last - 7", each made from the one before.
    void addChain(int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            // For example, addChain(1, 3) makes "1 - 7" with no predecessor, "2 - 7" from "1 - 7"
            // and "3 - 7" from "2 - 7".
            runs.add(i, "7", i == first ? "" : std::to_string(i - 1) + " - 7");
        }
    }
};

TEST_F(AcquisitionTest, ARunIsMadeShownDrawnAndThenAutosaved)
{
    // An empty predecessor id starts a run that was made from no earlier run.
    acquisition.acquire("");
    const velmarine::Run* run = runs.find("1 - 42");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->number, 1);
    EXPECT_EQ(run->datasetId, "42");
    EXPECT_EQ(run->seriesCount(), 1);
    // The default window of a new run (800 to 2500 nm, I/F 0 to 0.525) and the box's scale recorded.
    EXPECT_FLOAT_EQ(run->view.window.minX, 800);
    // 0.525 is the largest value, 0.5, times 1.05, the same factor the last test passes to
    // resetView.
    EXPECT_FLOAT_EQ(run->view.window.maxY, 0.525f);
    RecordingSurface* box = windows.boxOf("1 - 42");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(run->view.scale.width, box->scaleWidth());
    EXPECT_TRUE(box->persistent());
    const auto texts = box->textStrings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Spectral Plot"), texts.end());

    // Window, buttons, autosave after drawing, then the list.
    EXPECT_EQ(log, (std::vector<std::string>{"open 1 - 42", "buttons 1 - 42", "autosave 1 - 42", "refresh"}));
    // The hourglass while drawing, then back.
    EXPECT_EQ(host.busyHistory, (std::vector<bool>{true, false}));
    EXPECT_TRUE(prompt.shown().empty());
}

TEST_F(AcquisitionTest, RunNumbersCountUpFromOne)
{
    // No run has been made yet, so the counter is 0; each acquisition raises it by one.
    EXPECT_EQ(acquisition.lastRunNumber(), 0);
    acquisition.acquire("");
    acquisition.acquire("");
    EXPECT_EQ(acquisition.lastRunNumber(), 2);
    EXPECT_NE(runs.find("2 - 42"), nullptr);
    EXPECT_EQ(acquisition.nextRunNumber(), 3);
}

TEST_F(AcquisitionTest, NoDatabaseMakesNoRun)
{
    source.loaded = false;
    acquisition.acquire("");
    ASSERT_EQ(prompt.shown().size(), 1u);
    // The fetch fails before any run exists, so nothing is logged and no run number is used.
    EXPECT_EQ(prompt.shown()[0].text, "Problem getting Dataset;\nIs a database file loaded?");
    EXPECT_EQ(runs.count(), 0);
    EXPECT_EQ(acquisition.lastRunNumber(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(AcquisitionTest, ARowThatCannotBeReadShowsTheSetupErrorAndRemovesTheRun)
{
    source.readable = false;
    acquisition.acquire("");

    ASSERT_EQ(prompt.shown().size(), 1u);
    const Message& box = prompt.shown()[0];
    EXPECT_EQ(box.text, "Problem in Data setup:\nIs a database loaded?");
    EXPECT_EQ(box.title, "Error!");
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::None);
    // The run is removed through the host, never opened in a window, and the list is refreshed
    // afterwards.
    EXPECT_EQ(log, (std::vector<std::string>{"remove 1 - 42", "refresh"}));
    EXPECT_EQ(runs.find("1 - 42"), nullptr);
    EXPECT_TRUE(windows.boxes.empty());
}

TEST_F(AcquisitionTest, ContinuationKeepsTheNewestRunAndFivePredecessors)
{
    host.continueOption = true;
    addChain(1, 6);
    // The new run "1 - 42" follows "6 - 7". Walking back, "6 - 7" to "2 - 7" are the five kept,
    // and "1 - 7", the sixth, is dropped before the autosave.
    acquisition.acquire("6 - 7");

    // The sixth predecessor goes (dropped), the list, this run's autosave, then the next run is asked for.
    const std::vector<std::string> expected = {"open 1 - 42",     "buttons 1 - 42", "drop 1 - 7",     "refresh",
                                               "autosave 1 - 42", "refresh",        "continue 1 - 42"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(runs.find("1 - 7"), nullptr);
    for (int i = 2; i <= 6; ++i) {
        EXPECT_NE(runs.find(std::to_string(i) + " - 7"), nullptr) << i;
    }
    EXPECT_NE(runs.find("1 - 42"), nullptr);
}

TEST_F(AcquisitionTest, ContinuationWithFiveOrFewerPredecessorsDropsNothing)
{
    host.continueOption = true;
    // "2 - 7" to "6 - 7" are only five predecessors, so nothing is dropped and the list holds
    // those five plus the new run, six in all.
    addChain(2, 6);
    acquisition.acquire("6 - 7");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.rfind("drop", 0) == 0; }), 0);
    EXPECT_EQ(runs.count(), 6);
    EXPECT_EQ(log.back(), "continue 1 - 42");

    // A predecessor missing from the collection ends the walk too.
    log.clear();
    // "gone" is in no run's id, so the walk stops at once; this second run gets number 2.
    acquisition.acquire("gone");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.rfind("drop", 0) == 0; }), 0);
    EXPECT_EQ(log.back(), "continue 2 - 42");
}

TEST_F(AcquisitionTest, AFailedAutosaveEndsTheSequence)
{
    host.continueOption = true;
    host.autosaveWorks = false;
    // Without a working autosave the next run is never asked for, and the list refresh is the last
    // step.
    acquisition.acquire("");
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.rfind("continue", 0) == 0; }), 0);
    EXPECT_EQ(log.back(), "refresh");
}

TEST_F(AcquisitionTest, WithoutContinuationTheMainWindowIsEnabledAgain)
{
    host.enabled = false;
    acquisition.acquire("");
    // The main window is enabled again after the autosave but before the list refresh.
    EXPECT_EQ(log,
              (std::vector<std::string>{"open 1 - 42", "buttons 1 - 42", "autosave 1 - 42", "enableMain", "refresh"}));
    EXPECT_TRUE(host.enabled);
}

TEST_F(AcquisitionTest, AContinuedSequenceLeavesTheMainWindowAsItIs)
{
    host.enabled = false;
    host.continueOption = true;
    acquisition.acquire("");
    // A continued sequence leaves the main window disabled for the next acquisition.
    EXPECT_FALSE(host.enabled);
}

TEST_F(AcquisitionTest, ShowingALoadedRunDrawsItWithoutFetchingOrAutosaving)
{
    host.enabled = false;
    velmarine::Run& run = runs.add(3, "9");
    ASSERT_TRUE(source.fill(run));
    ASSERT_TRUE(resetView(run, 1.05f));
    // An unloaded source would show a box if it were fetched, so the empty prompt list proves no
    // fetch took place.
    source.loaded = false;  // nothing is fetched
    acquisition.show(run);
    // There is no autosave and no refresh here, only the window, its buttons and enabling the main
    // window.
    EXPECT_EQ(log, (std::vector<std::string>{"open 3 - 9", "buttons 3 - 9", "enableMain"}));
    EXPECT_EQ(host.busyHistory, (std::vector<bool>{true, false}));
    EXPECT_FALSE(windows.boxOf("3 - 9")->lines().empty());
    EXPECT_TRUE(prompt.shown().empty());
}

}  // namespace
}  // namespace velmarine::app
