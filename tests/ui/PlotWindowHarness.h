#pragma once

// The program around plot windows, for tests on the offscreen platform: runs acquired from the sample
// database and plotted as the main window plots them, the removal of runs as the main window removes them,
// a fixed work area and main-window edge, and scripted print and save dialogs.

#include "database/Database.h"
#include "model/Run.h"
#include "plot/PlotServices.h"
#include "plot/TextPrinter.h"
#include "support/ScriptedPrompt.h"
#include "support/qt/EventLoop.h"
#include "support/qt/ScriptedDialogs.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"
#include "ui/PrintDialog.h"

#include <QImage>
#include <QPageLayout>
#include <QString>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace velmarine::ui::test {

using velmarine::test::settle;
using velmarine::test::settleUntil;

using velmarine::test::ScriptedFileDialog;
using velmarine::test::ScriptedPrintDialog;

class PlotWindowHost final : public PlotContext {
public:
    // A tall work area with the main window's left edge at 15000 twips, unless told otherwise.
    explicit PlotWindowHost(TwipsRect workArea = {0, 0, 19200, 14400}, int mainLeft = 15000);
    ~PlotWindowHost() override;

    // Makes a run of dataset n of the sample database and plots it as acquisition does; the run.
    Run& acquire(int n = 1);
    // Opens the run's window (the one it has, if any) and draws the run as acquisition does.
    void show(Run& run);
    PlotWindow& formOf(const Run& run);
    bool holds(const Run* run) const;

    // PlotContext
    Prompt& prompt() override { return prompter; }
    TextPrinter& textPrinter() override;
    bool showNoiseBand() const override { return false; }

    // As the main window: the run leaves now; its window closes at once, and both are destroyed from the
    // event loop.
    void removeRun(Run& run);

    velmarine::test::ScriptedPrompt prompter;
    ScriptedPrintDialog printDialog;
    ScriptedFileDialog saveDialog;
    TextPrinter text;
    int textPrintCalls = 0;
    TwipsRect workArea;
    int mainLeft;
    int mainBottom = 0;  // the main window's outer bottom edge
    std::vector<ProtectedFile> protectedFiles;
    std::vector<std::unique_ptr<Run>> runs;
    std::unique_ptr<PlotWindowRegistry> windows;

private:
    Database database_;
    int runCounter_ = 0;
};

}  // namespace velmarine::ui::test
