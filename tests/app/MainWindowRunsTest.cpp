// Navigation, acquisition, the run list, the file commands and the autosave file, driven as a user would.

#include "model/SaveFile.h"
#include "support/app/MainWindowHarness.h"
#include "support/app/TenDatasets.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velmarine::app::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Moves bar `bar` one step down in value, which the window reads as a move forward. With bar 0 the
// move is one dataset (1 to 2); with bar 1 it is ten (2 asks for 12). The bar then returns to its
// rest value of 10.
void upper(MainWindow& f, int bar)
{
    f.stepBar(bar)->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

// Moves the bar one step up in value, which the window reads as a move back toward dataset 1. A
// move that would go below dataset 1 stops at 1.
void lower(MainWindow& f, int bar)
{
    f.stepBar(bar)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// The TenDatasets fixture has already opened its database through the scripted file dialog, so
// request 0 is that open and the window shows dataset 1.
TEST_F(TenDatasets, OpeningShowsDatasetOneAndEnablesNavigation)
{
    EXPECT_TRUE(h.form->navigationBox()->isEnabled());
    EXPECT_EQ(h.form->windowTitle(), "Velmarine (vemdb_test.fit)");
    EXPECT_EQ(h.form->position(), 1);
    EXPECT_EQ(shown(), at(1));
    // Bar 0 rests at 10. A step or drag is measured from this value, so the thumb must be back
    // here before the next move.
    EXPECT_EQ(h.form->stepBar(0)->value(), 10);
    const auto& request = h.files.requests.at(0);
    EXPECT_EQ(request.title, "Select Database");
    EXPECT_EQ(request.filter, "Velmarine Files (*.fit);;*.lbl (*)");
    // The open dialog is an open request, not a save request, and for this first open it proposes
    // no path.
    EXPECT_FALSE(request.save);
    EXPECT_TRUE(request.initialPath.isEmpty());
}

TEST_F(TenDatasets, ArrowsStepClampAndRest)
{
    // From dataset 1, one step on bar 0 gives dataset 2.
    upper(*h.form, 0);
    EXPECT_EQ(shown(), at(2));
    upper(*h.form, 1);  // 12 asked for, the database clamps to its last dataset
    EXPECT_EQ(shown(), at(10));
    EXPECT_EQ(h.form->position(), 10);
    // One step back on bar 0 goes from dataset 10 to dataset 9.
    lower(*h.form, 0);
    EXPECT_EQ(shown(), at(9));
    // Whichever bar moved and whichever way, every bar is back at rest, so no bar holds an offset
    // that a later move would add to.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(h.form->stepBar(k)->value(), 10) << k;
    }
    lower(*h.form, 4);  // far below the first: 1
    EXPECT_EQ(shown(), at(1));
    // At dataset 1 a backward step on any bar stops at the first dataset, so the shown dataset
    // stays the same.
    for (int k = 0; k < 5; ++k) {
        lower(*h.form, k);
        EXPECT_EQ(shown(), at(1)) << k;
    }
}

TEST_F(TenDatasets, DraggedThumbMovesByItsDistanceFromRest)
{
    h.form->stepBar(0)->setValue(4);  // six forward
    EXPECT_EQ(shown(), at(7));
    // The thumb is put back to rest after the drag, so the next drag is again measured from 10.
    EXPECT_EQ(h.form->stepBar(0)->value(), 10);
}

TEST_F(TenDatasets, ReopeningResetsToDatasetOne)
{
    // Two steps forward reach dataset 3, so the reset below is visible.
    upper(*h.form, 0);
    upper(*h.form, 0);
    ASSERT_EQ(h.form->position(), 3);
    // Opening the same file again still moves the view back to the first dataset.
    h.openDatabase(db);
    EXPECT_EQ(shown(), at(1));
}

TEST_F(TenDatasets, TwoAcquisitionsOfOneDatasetAreNumberedConsecutively)
{
    // Step to dataset 2 and acquire it twice without moving. Each list line is the run counter, "
    // - ", then the dataset's id.
    upper(*h.form, 0);
    h.press(&MainWindow::plotDatasetButton);
    h.press(&MainWindow::plotDatasetButton);
    // The list and the plot windows are checked only after settle(), as in every acquiring test
    // here.
    settle();
    EXPECT_THAT(h.listLines(), ElementsAre("1 - " + ids[2], "2 - " + ids[2]));
    EXPECT_EQ(h.form->runCounter(), 2);
    EXPECT_EQ(h.form->position(), 2);  // acquisition does not move
    // Runs are listed in the order they were made, so index 0 is the first acquisition.
    const velmarine::Run* run = h.form->runs().at(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->sampleCount(), 64);
    // Every new run gets its own plot window, which is shown straight away.
    ASSERT_NE(h.windows->windowOf(*run), nullptr);
    EXPECT_TRUE(h.windows->windowOf(*run)->isVisible());
    EXPECT_THAT(h.prompt.texts(), IsEmpty());
}

TEST_F(TenDatasets, AutosaveHoldsEveryRunOldestFirst)
{
    // Acquires the current dataset and then steps forward, so the three runs hold datasets 1, 2
    // and 3.
    for (int i = 0; i < 3; ++i) {
        h.press(&MainWindow::plotDatasetButton);
        upper(*h.form, 0);
    }
    settle();
    ASSERT_EQ(h.form->runs().count(), 3);
    // Exactly the header and the three blocks, in the order the runs were made.
    EXPECT_EQ(readFile(h.form->autosaveFile()), saveFileText(h.form->runs(), true));
    // Removing runs leaves the file as it is.
    const std::string before = readFile(h.form->autosaveFile());
    // Row 0 is selected so that the remove button acts on the oldest run.
    h.form->mainList()->setCurrentRow(0);
    h.press(&MainWindow::removeRunButton);
    settle();
    EXPECT_EQ(readFile(h.form->autosaveFile()), before);
}

TEST_F(TenDatasets, ListSelectionFollowsRemovals)
{
    // Five acquisitions of dataset 1 with no step between them give five lines.
    for (int i = 0; i < 5; ++i) {
        h.press(&MainWindow::plotDatasetButton);
    }
    settle();
    QListWidget* list = h.form->mainList();
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->currentRow(), -1);  // nothing was selected, nothing is
    // The remove, show and save buttons follow the selection, so they stay disabled while no row
    // is current.
    EXPECT_FALSE(h.form->removeRunButton()->isEnabled());

    list->setCurrentRow(4);  // a click on the last line
    EXPECT_TRUE(h.form->removeRunButton()->isEnabled());
    EXPECT_TRUE(h.form->showPlotButton()->isEnabled());
    EXPECT_TRUE(h.form->saveRunButton()->isEnabled());
    // Removing the last line selects the new last line, here row 3 of 4.
    h.press(&MainWindow::removeRunButton);
    settle();
    EXPECT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), 3);

    // Removing a middle row keeps the same row index current, which now holds the line that came
    // after the removed one.
    list->setCurrentRow(2);
    const std::string following = list->item(3)->text().toStdString();
    h.press(&MainWindow::removeRunButton);
    settle();
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->item(2)->text().toStdString(), following);

    // Each removal leaves a row current while any lines remain, so pressing remove again and again
    // empties the list.
    while (list->count() > 0) {
        h.press(&MainWindow::removeRunButton);
        settle();
    }
    // Once the list is empty nothing is current, and the buttons that depend on a selection are
    // disabled again.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_FALSE(h.form->removeRunButton()->isEnabled());
    EXPECT_FALSE(h.form->showPlotButton()->isEnabled());
    EXPECT_FALSE(h.form->saveRunButton()->isEnabled());
}

TEST_F(TenDatasets, ShowPlotBringsAHiddenWindowBack)
{
    h.press(&MainWindow::plotDatasetButton);
    settle();
    velmarine::Run* run = h.form->runs().at(0);
    ASSERT_NE(h.windows->windowOf(*run), nullptr);
    // Closing a plot window only hides it. The registry still returns the same window for the run,
    // so it can be shown again.
    h.windows->windowOf(*run)->closeWindow();
    EXPECT_FALSE(h.windows->windowOf(*run)->isVisible());
    h.form->mainList()->setCurrentRow(0);
    h.press(&MainWindow::showPlotButton);
    // With the run's line current, the show button makes the hidden window visible again.
    EXPECT_TRUE(h.windows->windowOf(*run)->isVisible());
    h.windows->windowOf(*run)->closeWindow();
    // Calling the activation handler directly, with row 0 still current, also shows the window
    // again.
    h.form->onRunActivated();
    EXPECT_TRUE(h.windows->windowOf(*run)->isVisible());
}

TEST_F(TenDatasets, RemoveButtonOfThePlotWindowRemovesTheRun)
{
    h.press(&MainWindow::plotDatasetButton);
    settle();
    auto* window = h.windows->windowOf(*h.form->runs().at(0));
    ASSERT_NE(window, nullptr);
    // Button 3 of the run's plot window is its remove button. Clicking it takes the run off the
    // list.
    ASSERT_TRUE(window->plotButton(3)->isVisible());
    window->plotButton(3)->click();
    settle();
    EXPECT_EQ(h.form->runs().count(), 0);
    EXPECT_THAT(h.listLines(), IsEmpty());
}

TEST_F(TenDatasets, ContinuedSequenceStopsAtTheLastDataset)
{
    // One step gives dataset 2. A drag to 4 is six forward from rest, so 2 + 6 = 8.
    upper(*h.form, 0);
    h.form->stepBar(0)->setValue(4);  // dataset 8
    ASSERT_EQ(h.form->position(), 8);
    // With the option ticked, one press acquires dataset 8 and then keeps acquiring the next
    // dataset. It stops after the last one, 10, and the view is left there.
    h.form->continueWithNextSpectrum()->trigger();
    h.press(&MainWindow::plotDatasetButton);
    settle();
    EXPECT_THAT(h.listLines(), ElementsAre("1 - " + ids[8], "2 - " + ids[9], "3 - " + ids[10]));
    EXPECT_EQ(h.form->position(), 10);
    EXPECT_EQ(shown(), at(10));
    // Each run made by the sequence records the list line of the run before it, here run 1 of
    // dataset 8.
    EXPECT_EQ(h.form->runs().at(1)->previousRunId, "1 - " + ids[8]);
    EXPECT_EQ(readFile(h.form->autosaveFile()), saveFileText(h.form->runs(), true));
}

TEST_F(TenDatasets, ContinuedSequenceKeepsTheNewestRunAndFivePredecessors)
{
    // From dataset 1 the sequence makes ten runs. The list keeps only runs 5 to 10, the newest run
    // and the five before it.
    h.form->continueWithNextSpectrum()->trigger();
    h.press(&MainWindow::plotDatasetButton);
    settle();
    std::vector<std::string> expected;
    for (int r = 5; r <= 10; ++r) {
        expected.push_back(std::to_string(r) + " - " + ids[static_cast<std::size_t>(r)]);
    }
    EXPECT_EQ(h.listLines(), expected);
    // Every run of the sequence was autosaved, oldest first.
    const std::string autosave = readFile(h.form->autosaveFile());
    // Each run's id line, framed by CRLF, must be found later in the file than the previous run's
    // line. This proves oldest-first order. Because `last` starts at 0, the first run's line must
    // also come after the start of the file, past the header.
    std::size_t last = 0;
    for (int r = 1; r <= 10; ++r) {
        const std::string line = "\r\n" + std::to_string(r) + " - " + ids[static_cast<std::size_t>(r)] + "\r\n";
        const std::size_t found = autosave.find(line);
        ASSERT_NE(found, std::string::npos) << r;
        EXPECT_GT(found, last);
        last = found;
    }
}

TEST_F(TenDatasets, UntickingEndsTheSequence)
{
    h.form->continueWithNextSpectrum()->trigger();
    h.press(&MainWindow::plotDatasetButton);
    // Unticking before the event loop runs again stops the sequence after its first run, so the
    // position stays at 1.
    h.form->continueWithNextSpectrum()->trigger();  // before the event loop starts the next one
    settle();
    EXPECT_EQ(h.form->runs().count(), 1);
    EXPECT_EQ(h.form->position(), 1);
}

TEST(MainWindowAcquire, BeforeAnyDatabaseShowsTheMessageAndMakesNoRun)
{
    // A bare harness opens no database, so acquiring has nothing to read.
    Harness h;
    h.start();
    h.press(&MainWindow::plotDatasetButton);
    ASSERT_EQ(h.prompt.shown().size(), 1u);
    const Message& box = h.prompt.shown()[0];
    EXPECT_EQ(box.text, "Problem getting Dataset;\nIs a database file loaded?");
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::None);
    EXPECT_EQ(box.title, "Velmarine");
    // The failed acquisition does not use up a run number.
    EXPECT_EQ(h.form->runCounter(), 0);
    EXPECT_EQ(h.form->runs().count(), 0);
    EXPECT_THAT(h.listLines(), IsEmpty());
}

TEST(MainWindowOpen, FailedOpenAfterAGoodOneNamesTheFileAndDisablesNavigation)
{
    Harness h;
    h.start();
    // A good open first enables navigation, so the failed open below has to disable it again.
    h.openDatabase(h.makeDatabase(10));
    ASSERT_TRUE(h.form->navigationBox()->isEnabled());
    const QString broken = q(h.dir.file("broken.fit"));
    // Writes text that is not a FITS file, so opening it fails.
    std::ofstream(broken.toStdString()) << "not a FITS file";
    // Earlier boxes are cleared, so the last box shown is the one from the failed open.
    h.prompt.clear();
    h.openDatabase(broken);
    // The title names the failed file, not the database that was open before.
    EXPECT_EQ(h.form->windowTitle(), "Velmarine (broken.fit)");
    EXPECT_FALSE(h.form->navigationBox()->isEnabled());
    ASSERT_FALSE(h.prompt.shown().empty());
    const Message& box = h.prompt.shown().back();
    EXPECT_EQ(box.text, "Problem opening database:\n" + broken.toStdString());
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::None);
}

TEST(MainWindowOpen, LastRunLeavesTheCaptionAlone)
{
    Harness h;
    h.start();
    // Opening a file named lastrun.vlm leaves the title as the bare program name and navigation
    // disabled.
    h.openDatabase(q(h.dir.file("lastrun.vlm")));
    EXPECT_EQ(h.form->windowTitle(), "Velmarine");
    EXPECT_FALSE(h.form->navigationBox()->isEnabled());
}

TEST(MainWindowOpen, CancelChangesNothing)
{
    Harness h;
    h.start();
    // The scripted dialog answers the next request with cancel. The request is still recorded, but
    // nothing else happens: no title change and no box.
    h.files.queueCancel();
    h.form->openDatabaseAction()->trigger();
    EXPECT_EQ(h.files.requests.size(), 1u);
    EXPECT_EQ(h.form->windowTitle(), "Velmarine");
    EXPECT_TRUE(h.prompt.shown().empty());
}

TEST(MainWindowOpen, CommandLineDatabaseOpensLikeTheCommand)
{
    Harness h;
    h.start();
    // Calling openDatabase directly gives the same title, navigation and position as the menu
    // command, and no file dialog is shown.
    h.form->openDatabase(h.makeDatabase(10, "vemdb_cli.fit"));
    EXPECT_EQ(h.form->windowTitle(), "Velmarine (vemdb_cli.fit)");
    EXPECT_TRUE(h.form->navigationBox()->isEnabled());
    EXPECT_EQ(h.form->position(), 1);
    EXPECT_TRUE(h.files.requests.empty());
}

// Each save test starts with one run of dataset 1, made and selected, and with no boxes recorded.
class SaveCommand : public TenDatasets {
protected:
    void SetUp() override
    {
        TenDatasets::SetUp();
        // The acquisition is settled before the row is selected, so the run is in the list when
        // row 0 is set current.
        h.press(&MainWindow::plotDatasetButton);
        settle();
        h.form->mainList()->setCurrentRow(0);
        h.prompt.clear();
    }
};

TEST_F(SaveCommand, RefusesLastRunInCapitalsAndTheAutosaveFile)
{
    // The script runs in order. The first save target is LASTRUN.VLM, which is refused even in
    // capitals, and its box is answered Retry. That reopens the dialog, which gets the autosave
    // file, is refused again, and is answered Cancel.
    h.files.queue(q(h.dir.file("LASTRUN.VLM")));
    h.prompt.queue(Answer::Retry);
    h.files.queue(h.form->autosaveFile());
    h.prompt.queue(Answer::Cancel);
    const std::string autosave = readFile(h.form->autosaveFile());
    h.form->saveRunButton()->click();
    ASSERT_EQ(h.prompt.shown().size(), 2u);
    EXPECT_EQ(h.prompt.shown()[0].text, "SpecData cannot overwrite\nLastRun.vlm file");
    EXPECT_EQ(h.prompt.shown()[0].icon, Icon::Critical);
    EXPECT_EQ(h.prompt.shown()[0].buttons, Buttons::RetryCancel);
    EXPECT_EQ(h.prompt.shown()[1].text,
              "SpecData cannot overwrite autosave file:\n" + h.form->autosaveFile().toStdString());
    // Neither refusal writes anything: no file is created and the autosave file keeps its bytes.
    EXPECT_FALSE(std::filesystem::exists(h.dir.file("LASTRUN.VLM")));
    EXPECT_EQ(readFile(h.form->autosaveFile()), autosave);
    EXPECT_TRUE(h.form->saveLabel()->text().isEmpty());
    ASSERT_EQ(h.files.requests.size(), 3u);  // the database, then the save dialog twice
    EXPECT_EQ(h.files.requests[1].title, "Save Spectra");
    EXPECT_TRUE(h.files.requests[1].save);
}

TEST_F(SaveCommand, SavedRunLoadsBack)
{
    const QString target = q(h.dir.file("run1.vlm"));
    h.files.queue(target);
    h.form->saveRunAction()->trigger();
    EXPECT_TRUE(h.prompt.shown().empty());
    EXPECT_EQ(h.form->saveLabel()->text(), target);
    const velmarine::Run& run = *h.form->runs().at(0);
    // A save file is the shared header followed by the selected run's block, and nothing else.
    std::string expected = saveFileHeader();
    run.writeBlock(expected);
    EXPECT_EQ(readFile(target), expected);

    // The save dialog proposes the last path; the File menu's "Load S&pectra ..." loads.
    h.files.queue(target);
    h.form->loadRunsAction()->trigger();
    EXPECT_EQ(h.files.requests.back().title, "Load Spectra");
    EXPECT_FALSE(h.files.requests.back().save);
    EXPECT_THAT(h.prompt.texts(), IsEmpty());
    ASSERT_EQ(h.form->runs().count(), 2);
    const velmarine::Run& loaded = *h.form->runs().at(1);
    // A run read back next to the run it came from gets the "[DUPE # 1]" prefix on its id, and it
    // is marked as saved.
    EXPECT_EQ(loaded.id(), "[DUPE # 1]" + run.id());
    EXPECT_TRUE(loaded.saved);
    EXPECT_EQ(loaded.sampleCount(), run.sampleCount());
    EXPECT_EQ(h.listLines().size(), 2u);
}

TEST_F(SaveCommand, LastRunLoadsUnsavedOnlyInItsExactSpelling)
{
    const QString exact = q(h.dir.file("LastRun.vlm"));
    const QString capitals = q(h.dir.file("LASTRUN.VLM"));
    // Both files hold the same header and block, so only the spelling of the name differs between
    // the two loads.
    std::string text = saveFileHeader();
    h.form->runs().at(0)->writeBlock(text);
    std::ofstream(exact.toStdString(), std::ios::binary) << text;
    std::ofstream(capitals.toStdString(), std::ios::binary) << text;
    h.files.queue(exact);
    h.form->loadRunsButton()->click();
    h.files.queue(capitals);
    h.form->loadRunsButton()->click();
    ASSERT_EQ(h.form->runs().count(), 3);
    // Only the exact spelling LastRun.vlm loads unsaved. The capitals name loads as saved, and the
    // save label then shows that file's path.
    EXPECT_FALSE(h.form->runs().at(1)->saved);
    EXPECT_TRUE(h.form->runs().at(2)->saved);
    EXPECT_EQ(h.form->saveLabel()->text(), capitals);
}

TEST_F(SaveCommand, ProposesTheLastPathAndAFailedWriteSaysWhy)
{
    // The first save succeeds, so its path becomes the one proposed by the next save dialog.
    const QString good = q(h.dir.file("good.vlm"));
    h.files.queue(good);
    h.form->saveRunAction()->trigger();
    // The folder does not exist, so the write fails.
    const QString bad = q(h.dir.file("no-such-folder") / "run.vlm");
    h.files.queue(bad);
    h.form->saveRunAction()->trigger();
    EXPECT_EQ(h.files.requests.back().initialPath, good);
    ASSERT_EQ(h.prompt.shown().size(), 1u);
    const Message& box = h.prompt.shown()[0];
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_NE(box.text.find(bad.toStdString()), std::string::npos);
    EXPECT_GT(box.text.size(), bad.size() + 20);  // the system's reason follows the name
    // The failed save leaves the label on the last good path and creates no folder.
    EXPECT_EQ(h.form->saveLabel()->text(), good);
    EXPECT_FALSE(std::filesystem::exists(h.dir.file("no-such-folder")));
}

// Where the n-th line (1-based) of a text starts.
std::size_t lineStart(const std::string& text, int n)
{
    // Starts at offset 0 and, once for each earlier line, moves to just past the next newline. For
    // "a\nb\nc" with n = 3 this gives 2, then 4.
    std::size_t at = 0;
    for (int i = 1; i < n; ++i) {
        at = text.find('\n', at) + 1;
    }
    return at;
}

TEST_F(SaveCommand, LoadCountsTheRunsReadBeforeABadBlock)
{
    std::string block;
    // One valid block from the fixture's run, used whole and cut.
    h.form->runs().at(0)->writeBlock(block);
    // A block's line 2 + k is its k-th value: cut in the middle of the tenth.
    const std::string cut = block.substr(0, lineStart(block, 12) + 25);
    struct Case {
        const char* name;
        std::string text;
        int count;
        bool box;
    };
    // For each file: how many runs loadRuns should return, and whether an error box is expected.
    const Case cases[] = {
        {"two good blocks", saveFileHeader() + block + block, 2, false},
        {"two good blocks and a cut one", saveFileHeader() + block + block + cut, 2, true},
        {"a cut first block", saveFileHeader() + cut, 0, true},
    };
    // Running total of runs, starting from the fixture's one run.
    int runs = h.form->runs().count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.prompt.clear();
        const QString path = q(h.dir.file(std::string(c.name) + ".vlm"));
        std::ofstream(path.toStdString(), std::ios::binary) << c.text;
        // loadRuns returns the number of runs it read, even when a later block fails.
        EXPECT_EQ(h.form->loadRuns(path, LoadedRuns::Saved), c.count);
        runs += c.count;
        EXPECT_EQ(h.form->runs().count(), runs);  // the runs before the bad block stay
        if (c.box) {
            // Both cut cases expect the same message for their path, whether two good blocks came
            // before the cut or none did.
            EXPECT_EQ(h.prompt.texts(), std::vector<std::string>{loadErrorText(path.toStdString(), false, 13)});
        } else {
            EXPECT_THAT(h.prompt.texts(), IsEmpty());
        }
    }
}

TEST_F(SaveCommand, NoSelectionShowsTheDialogAndWritesNothing)
{
    // With no row current, the save dialog is still shown but no file is written.
    h.form->mainList()->setCurrentRow(-1);
    const QString target = q(h.dir.file("nothing.vlm"));
    h.files.queue(target);
    h.form->saveRunAction()->trigger();
    EXPECT_EQ(h.files.requests.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(target.toStdString()));
    EXPECT_TRUE(h.prompt.shown().empty());
}

}  // namespace
}  // namespace velmarine::app::test

namespace velmarine::app::test {
namespace {

TEST(MainWindowOpen, AFileNameIsNeverTakenForMarkup)
{
    Harness h;
    h.start();
    // The file name holds Qt's [*] placeholder and tag-like text.
    h.openDatabase(QString::fromStdString(h.dir.file("a[*]<b>x.fit").string()));
    // Shown as written: Qt's modified-mark placeholder is escaped, nothing else is interpreted.
    EXPECT_EQ(h.form->windowTitle(), "Velmarine (a[*][*]<b>x.fit)");
}

}  // namespace
}  // namespace velmarine::app::test
