#pragma once

// The program around plot windows, for tests on the offscreen platform: runs acquired from the sample
// database and plotted as the main window plots them, the removal of runs as the main window removes them,
// a fixed work area and main-window edge, and scripted print and save dialogs.

#include "database/Database.h"
#include "model/Run.h"
#include "plot/DataSimulate.h"
#include "plot/PlotHost.h"
#include "plot/TextPrinter.h"
#include "support/ScriptedPrompt.h"
#include "ui/FileDialog.h"
#include "ui/PrintDialog.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QString>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace velmarine::ui::test {

// Runs the event loop until nothing is left to do (deferred removals).
void settle();

// Answers the print dialog from a queue: print to a PDF file, or cancel.
class ScriptedPrintDialog final : public PrintDialog {
public:
    bool choose(QPrinter& printer, QWidget* parent) override;
    void queuePdf(const QString& path) { answers_.push_back(path); }
    void queueCancel() { answers_.push_back(QString()); }
    int shown = 0;
    // What the dialog offered each time it was shown: the PDF file proposed (empty for a printer) and the
    // page's orientation.
    struct Offer {
        QString pdf;
        QPageLayout::Orientation orientation;
    };
    std::vector<Offer> offered;
    // The user turns the page to landscape in the dialog.
    bool landscape = false;

private:
    std::deque<QString> answers_;  // a null text cancels
};

// Answers file dialogs from a queue: a path with the filter chosen beside it (none told unless given), or
// cancel.
class ScriptedFileDialog final : public FileDialog {
public:
    std::optional<FileChoice> choose(const FileDialogRequest& request) override;
    void queue(const QString& path, const QString& filter = {}) { answers_.push_back({path, filter}); }
    void queueCancel() { answers_.push_back({}); }
    std::vector<FileDialogRequest> requests;

private:
    struct Answer {
        QString path;  // a null path cancels
        QString filter;
    };
    std::deque<Answer> answers_;
};

class PlotWindowHost final : public PlotApplication {
public:
    // A tall work area with the main window's left edge at 15000 twips, unless told otherwise.
    explicit PlotWindowHost(TwipsRect workArea = {0, 0, 19200, 14400}, int mainLeft = 15000);
    ~PlotWindowHost() override;

    // Makes a run of dataset n of the sample database and plots it as acquisition does; the run.
    Run& acquire(int n = 1);
    PlotWindow& formOf(const Run& run);
    bool holds(const Run* run) const;

    // PlotApplication
    DatasetSource& binDataObj() override { return source_; }
    PlotWindows& plotWindows() override { return *windows; }
    Prompt& prompt() override { return prompter; }
    DataSimulate& dataSimulate() override { return simulate; }
    TextPrinter& textPrinter() override;
    float unitCnv() const override { return 1.0f; }
    int MousePointer() const override { return pointer_; }
    void setMousePointer(int pointer) override { pointer_ = pointer; }
    bool mainEnabled() const override { return true; }
    void enableMain() override {}
    // As the main window: the window is closed at once, the run leaves now and is destroyed from the event
    // loop.
    void removeRun(Run& run) override;
    void refreshRunList() override {}
    void appendToAutosave(Run&) override {}
    bool continueWithNextSpectrum() const override { return false; }
    Run* findRun(const std::string& id) override;
    void deleteRun(const std::string& id) override;
    void acquire(int, const std::string&) override {}

    velmarine::test::ScriptedPrompt prompter;
    ScriptedPrintDialog printDialog;
    ScriptedFileDialog saveDialog;
    DataSimulate simulate;
    TextPrinter text;
    int textPrintCalls = 0;
    TwipsRect workArea;
    int mainLeft;
    int mainBottom = 0;  // the main window's outer bottom edge
    std::vector<ProtectedFile> protectedFiles;
    std::vector<std::unique_ptr<Run>> runs;
    std::vector<std::unique_ptr<Run>> removed;
    std::unique_ptr<PlotWindowRegistry> windows;

private:
    Database database_;
    DatabaseSource source_;
    int pointer_ = 0;
    int runCounter_ = 0;
    QObject timers_;  // removals scheduled on the event loop go with the host
};

}  // namespace velmarine::ui::test
