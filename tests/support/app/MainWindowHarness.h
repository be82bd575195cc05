#pragma once

// A main window for tests: real widgets on the offscreen platform, with the user's answers scripted (message
// boxes, file dialogs, the start-up notice), the autosave file in a fresh directory and a fixed clock.

#include "app/MainWindow.h"
#include "app/Viewer.h"
#include "support/Files.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/qt/EventLoop.h"
#include "support/qt/QtFiles.h"
#include "support/qt/ScriptedDialogs.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"
#include "ui/PrintDialog.h"
#include "ui/StartupDialog.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmarine::app::test {

// The one QApplication of the test program, created on first use on the offscreen platform.
void ensureApplication();
using velmarine::test::settle;
using velmarine::test::settleUntil;

using velmarine::test::ScriptedFileDialog;
using velmarine::test::ScriptedPrintDialog;

class RecordingNotice final : public ui::AutosaveNotice {
public:
    void show(const QString& autosaveFile) override { shown.push_back(autosaveFile); }
    std::vector<QString> shown;
};

// The clock every harness starts at.
QDateTime startTime();
using velmarine::test::readFile;
// A path as Qt takes it.
QString q(const std::filesystem::path& p);

class Harness {
public:
    // `adjust` changes the main window's services before the window is made (where the autosave file goes,
    // the real start-up notice).
    explicit Harness(const std::function<void(MainWindow::Services&)>& adjust = {});
    ~Harness();

    // Start-up on a work area in twips (tall unless told otherwise).
    void start(const ui::TwipsRect& workArea = {0, 0, 19200, 14400});
    // A sample database of `rows` datasets in the temporary directory.
    QString makeDatabase(int rows, const std::string& name = "vemdb_test.fit");
    // Opens a database through the Load Database button and its (scripted) dialog.
    void openDatabase(const QString& path);
    // Presses a button of the main window.
    void press(QPushButton* (app::MainWindow::*button)() const);
    // The lines of the run list.
    std::vector<std::string> listLines() const;
    // The dataset identifiers of a database, 1-based (index 0 unused).
    std::vector<std::string> datasetIds(const QString& path);

    velmarine::test::TempDir dir;
    velmarine::test::ScriptedPrompt prompt;
    ScriptedFileDialog files;  // the main window's and the plot windows' file dialogs
    ScriptedPrintDialog prints;
    RecordingNotice notice;
    // The main window with its plot windows, built as the program builds it.
    std::unique_ptr<Viewer> viewer;
    MainWindow* form = nullptr;
    ui::PlotWindowRegistry* windows = nullptr;
};

}  // namespace velmarine::app::test
