#pragma once

// The main window for the reliability tests: the shared harness (real widgets on the offscreen platform, the
// user's answers scripted, the autosave file in a fresh directory), with the file commands as the user reaches
// them and the runs to the last bit.

#include "support/app/MainWindowHarness.h"

#include <string>

namespace velmarine::test {

using app::test::readFile;
using app::test::settle;

class MainWindowHarness : public app::test::Harness {
public:
    // Starts the window, opens a sample database of `rows` datasets and plots datasets 1 to `runs`.
    void startWithRuns(int rows, int runs);
    // The three file commands as the user reaches them: the Load Database button, the File menu's
    // "Load S&pectra ...", the "Save Dataset..." button with the first run selected; each waits until the
    // window is done.
    void openDatabase(const std::string& path);
    void loadSpectra(const std::string& path);
    void saveFirstRun(const std::string& path);

    // Every run of the collection as the save file writes it: what a run is, to the last bit.
    std::string runsText() const;
};

}  // namespace velmarine::test
