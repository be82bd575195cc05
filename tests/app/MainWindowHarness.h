#pragma once

// A main window for tests: real widgets on the offscreen platform, with the user's answers scripted (message
// boxes, file dialogs, the start-up notice), the autosave file in a fresh directory and a fixed clock.

#include "app/MainWindow.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "ui/StartupDialog.h"
#include "ui/FileDialog.h"
#include "ui/PrintDialog.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmarine::app::test {

// The one QApplication of the test program, created on first use on the offscreen platform.
void ensureApplication();
// Runs the event loop until nothing is left to do (continued acquisitions, deferred removals).
void settle();

class ScriptedFileDialog final : public ui::FileDialog {
public:
    std::optional<ui::FileChoice> choose(const ui::FileDialogRequest& request) override;
    // The next answer: a file, or cancel.
    void queue(const QString& fullPath);
    void queueCancel() { answers_.push_back({true, {}}); }
    const std::vector<ui::FileDialogRequest>& requests() const { return requests_; }

private:
    struct Scripted {
        bool cancel = false;
        ui::FileChoice choice;
    };
    std::deque<Scripted> answers_;
    std::vector<ui::FileDialogRequest> requests_;
};

// The print dialog of the plot windows: each answer prints to a PDF file.
class ScriptedPrintDialog final : public ui::PrintDialog {
public:
    bool choose(QPrinter& printer, QWidget* parent) override;
    void queuePdf(const QString& path) { answers_.push_back(path); }
    int shown = 0;

private:
    std::deque<QString> answers_;
};

class RecordingNotice final : public ui::AutosaveNotice {
public:
    void show(const QString& autosaveFile) override { shown.push_back(autosaveFile); }
    std::vector<QString> shown;
};

// The clock every harness starts at.
QDateTime startTime();
// A file's bytes (empty when it cannot be read), and a path as Qt takes it.
std::string contents(const QString& path);
QString q(const std::filesystem::path& p);

class Harness {
public:
    // `adjust` changes the main window's services before the window is made (where the autosave file goes,
    // the real start-up notice).
    explicit Harness(const std::function<void(MainWindowServices&)>& adjust = {});
    ~Harness();

    // Start-up on a work area in twips (tall unless told otherwise).
    void start(const ui::TwipsRect& workArea = {0, 0, 19200, 14400});
    // A sample database of `rows` datasets in the temporary directory.
    QString makeDatabase(int rows, const std::string& name = "vemdb_test.fit");
    // Opens a database through the Load Database button and its (scripted) dialog.
    void openDatabase(const QString& path);
    // Presses a button of the main window.
    void press(int mainButton);
    // The lines of the run list.
    std::vector<std::string> listLines() const;
    // The dataset identifiers of a database, 1-based (index 0 unused).
    std::vector<std::string> datasetIds(const QString& path);

    velmarine::test::TempDir dir;
    velmarine::test::ScriptedPrompt prompt;
    ScriptedFileDialog files;  // the main window's and the plot windows' file dialogs
    ScriptedPrintDialog prints;
    RecordingNotice notice;
    std::unique_ptr<ui::PlotWindowRegistry> windows;
    std::unique_ptr<MainWindow> form;
};

}  // namespace velmarine::app::test
