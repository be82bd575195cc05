#pragma once

// The main window for the reliability tests: real widgets on the offscreen platform, the user's answers
// scripted (message boxes, file dialogs, the start-up notice), the plot windows the viewer opens, the autosave
// file in a fresh directory.

#include "app/MainWindow.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "ui/StartupDialog.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace velmarine::test {

// Runs the event loop until nothing is left to do (deferred removals, continued acquisitions).
void settle();

class ChosenFiles final : public ui::FileDialog {
public:
    std::optional<ui::FileChoice> choose(const ui::FileDialogRequest& request) override;
    void queue(const std::string& fullPath);

private:
    std::deque<std::string> answers_;
};

class SilentNotice final : public ui::AutosaveNotice {
public:
    void show(const QString& /*autosaveFile*/) override {}
};

class MainWindowHarness {
public:
    MainWindowHarness();
    ~MainWindowHarness();

    // Starts the window, opens a sample database of `rows` datasets and plots datasets 1 to `runs`.
    void startWithRuns(int rows, int runs);
    // The three file commands as the user reaches them: the Load Database button, the File menu's
    // "Load S&pectra ...", the "Save Dataset..." button with the first run selected.
    void openDatabase(const std::string& path);
    void loadSpectra(const std::string& path);
    void saveFirstRun(const std::string& path);

    std::vector<std::string> listLines() const;
    // Every run of the collection as the save file writes it: what a run is, to the last bit.
    std::string runsText() const;

    TempDir dir;
    ScriptedPrompt prompt;
    ChosenFiles files;
    SilentNotice notice;
    std::unique_ptr<ui::PlotWindowRegistry> windows;
    std::unique_ptr<app::MainWindow> form;
};

std::string contents(const std::string& path);

}  // namespace velmarine::test
