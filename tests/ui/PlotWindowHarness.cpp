/*
 * Stands in for the main program around plot windows: it opens the sample database, builds runs
 * from its datasets, opens and draws each in a window through the registry, and answers the
 * registry's callbacks from its own public fields. Every service lambda captures `this` and reads
 * the field when called, so a test may change mainLeft, workArea or protectedFiles at any time and
 * the next call sees it. Runs are owned by `runs` until removeRun hands one to the registry.
 */
#include "PlotWindowHarness.h"

#include "support/qt/QtTestApplication.h"

#include "QtTestSupport.h"
#include "plot/DefaultView.h"
#include "plot/RecordedScale.h"
#include "plot/RunDrawing.h"
#include "ui/PrinterSurface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>

namespace velmarine::ui::test {

PlotWindowHost::PlotWindowHost(TwipsRect area, int left) : workArea(area), mainLeft(left), database_(prompter)
{
    // The Qt application has to exist before the registry or any window is made.
    velmarine::test::ensureQtApp();
    PlotFormServices services;
    services.application = [this]() -> PlotContext& { return *this; };
    services.removeRun = [this](Run& run) { removeRun(run); };
    services.mainLeft = [this] { return mainLeft; };
    services.mainBottom = [this] { return mainBottom; };
    services.workArea = [this] { return workArea; };
    services.printDialog = &printDialog;
    services.fileDialog = &saveDialog;
    services.protectedFiles = [this] { return protectedFiles; };
    windows = std::make_unique<PlotWindowRegistry>(std::move(services));
    // A failed open only records a failure here; each later acquire then fails its own read check
    // as well.
    EXPECT_TRUE(database_.open(VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit"));
}

PlotWindowHost::~PlotWindowHost()
{
    // Windows go before the runs they show, and settle() then lets deferred deletions from the
    // event loop finish while the host is still whole.
    windows->removeAll();
    runs.clear();
    settle();
}

TextPrinter& PlotWindowHost::textPrinter()
{
    // Counted so that tests can see how often drawing asked for the text printer.
    ++textPrintCalls;
    return text;
}

Run& PlotWindowHost::acquire(int n)
{
    const auto row = database_.read(n);
    EXPECT_TRUE(row.has_value()) << "dataset " << n;
    auto run = std::make_unique<Run>();
    // Numbers count up from 1 in order of acquisition, so the first run of a dataset with id D is
    // named "1 - D", the second "2 - D".
    run->number = ++runCounter_;
    run->datasetId = row ? row->id : "";
    run->setId(std::to_string(run->number) + " - " + run->datasetId);
    // Taken before the move: the vector holds unique_ptrs, so the Run itself never moves and the
    // reference stays good.
    Run& added = *run;
    runs.push_back(std::move(run));
    EXPECT_TRUE(row && added.takeRow(*row));
    EXPECT_TRUE(resetView(added, kDefaultMargin));
    show(added);
    return added;
}

void PlotWindowHost::show(Run& run)
{
    PlotSurface& box = windows->open(run);
    // The scale is recorded on the window's surface before the run is drawn on it.
    recordScale(run, box);
    windows->showPlotButtons(run);
    drawRun(run, box, textPrinter(), {DrawTarget::Window, showNoiseBand()});
}

PlotWindow& PlotWindowHost::formOf(const Run& run)
{
    PlotWindow* form = windows->windowOf(run);
    EXPECT_NE(form, nullptr) << run.id() << " has no plot window";
    return *form;
}

bool PlotWindowHost::holds(const Run* run) const
{
    return std::any_of(runs.begin(), runs.end(), [run](const auto& held) { return held.get() == run; });
}

void PlotWindowHost::removeRun(Run& run)
{
    const std::string id = run.id();
    // Matched by id, so a run with the same id as a held one counts as held.
    const auto it = std::find_if(runs.begin(), runs.end(), [&](const auto& run) { return run->id() == id; });
    if (it == runs.end()) {
        // A run this host does not own is handed to removeKept instead of being passed on with its
        // ownership.
        windows->removeKept(run);
        return;
    }
    // Ownership moves to the registry, which closes the window and destroys both later.
    auto taken = std::move(*it);
    runs.erase(it);
    windows->remove(std::move(taken));
}

}  // namespace velmarine::ui::test
