// Go to Dataset: what typed text asks for, what a finished search means, and the dialog around them: a search
// on its worker thread that Cancel (or Esc) stops without moving anything, matches to pick from, Enter and Esc.

#include "QtTestSupport.h"
#include "database/DatabaseReader.h"
#include "database/SampleSpectra.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/qt/EventLoop.h"
#include "ui/GoToDatasetDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace velmarine::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ui::GoToKind;
using ui::GoToRequest;

// Each row runs readGoTo against a count of 250 and gives the action expected, the number that
// action carries and the exact message. Surrounding blanks and a trailing newline are accepted.
// The same "99999999999" is refused as a position with its text echoed, but searched as a 64-bit
// identifier.
TEST(ReadGoTo, APositionInRangeJumpsAnIdentifierSearchesAnythingElseIsRefusedWithAReason)
{
    // The value is compared only with the field that the action fills: the position for Jump, the
    // identifier for Search, nothing for Refuse.
    struct Case {
        GoToKind kind;
        std::string text;
        GoToRequest::Action action;
        std::int64_t value;  // the position or the identifier
        std::string message;
    };
    using A = GoToRequest::Action;
    const std::vector<Case> cases = {
        {GoToKind::Position, "17", A::Jump, 17, ""},
        {GoToKind::Position, " 1 ", A::Jump, 1, ""},
        {GoToKind::Position, "250", A::Jump, 250, ""},
        {GoToKind::Position, "0", A::Refuse, 0, "There is no dataset 0: positions go from 1 to 250."},
        {GoToKind::Position, "251", A::Refuse, 0, "There is no dataset 251: positions go from 1 to 250."},
        {GoToKind::Position, "-3", A::Refuse, 0, "There is no dataset -3: positions go from 1 to 250."},
        {GoToKind::Position, "99999999999", A::Refuse, 0,
         "There is no dataset 99999999999: positions go from 1 to 250."},
        {GoToKind::Position, "", A::Refuse, 0, "Type a position from 1 to 250."},
        {GoToKind::Position, "abc", A::Refuse, 0, "\"abc\" is not a position: type a whole number from 1 to 250."},
        {GoToKind::Position, "1.5", A::Refuse, 0, "\"1.5\" is not a position: type a whole number from 1 to 250."},
        // The same text as an identifier: any whole number, found or not by the search.
        {GoToKind::Identifier, "17", A::Search, 17, ""},
        {GoToKind::Identifier, "6553605\n", A::Search, 6553605, ""},
        {GoToKind::Identifier, "-65531", A::Search, -65531, ""},
        {GoToKind::Identifier, "99999999999", A::Search, 99999999999, ""},
        {GoToKind::Identifier, " ", A::Refuse, 0, "Type the identifier to look for."},
        {GoToKind::Identifier, "12a", A::Refuse, 0, "\"12a\" is not an identifier: identifiers are whole numbers."},
    };
    for (const Case& c : cases) {
        const GoToRequest r = ui::readGoTo(c.kind, c.text, 250);
        // The kind and the typed text label each expectation, so a failure names its row rather
        // than just an index.
        const std::string what = (c.kind == GoToKind::Position ? "position " : "identifier ") + c.text;
        EXPECT_EQ(r.action, c.action) << what;
        EXPECT_EQ(r.message, c.message) << what;
        if (c.action == A::Jump) {
            EXPECT_EQ(r.position, c.value) << what;
        }
        if (c.action == A::Search) {
            EXPECT_EQ(r.id, c.value) << what;
        }
    }
}

// searchOutcome is given the identifier 6553605, which shows up only in the "no dataset" message.
// One match is shown with no list and no message. Several matches show the first, offer them all
// and name them. A stop or a failure yields no position even when matches were already collected.
TEST(SearchOutcome, TheFirstMatchIsShownFurtherOnesOfferedAndAFailedSearchMovesNothing)
{
    struct Case {
        IdentifierMatches matches;
        std::optional<int> shown;
        std::vector<int> offered;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{ScanEnd::Finished, {42}, {}}, 42, {}, ""},
        {{ScanEnd::Finished, {17, 18, 4021}, {}}, 17, {17, 18, 4021}, "3 datasets have this identifier: 17, 18, 4021"},
        {{ScanEnd::Finished, {}, {}}, std::nullopt, {}, "No dataset has the identifier 6553605."},
        // Matches found before a stop or a failure are not a result.
        {{ScanEnd::Stopped, {3, 9}, {}}, std::nullopt, {}, "Search cancelled; nothing has moved."},
        {{ScanEnd::Failed, {3}, "Input/output error"},
         std::nullopt,
         {},
         "Cannot read the database:\nInput/output error"},
    };
    for (const Case& c : cases) {
        // The outcome depends only on the id and the matches: no dialog and no thread are
        // involved.
        const ui::GoToOutcome outcome = ui::searchOutcome(6553605, c.matches);
        EXPECT_EQ(outcome.shown, c.shown) << c.message;
        EXPECT_EQ(outcome.offered, c.offered) << c.message;
        EXPECT_EQ(outcome.message, c.message);
    }
}

// Positions 1 to 5000 all match, so the message names only the first ten and ends with an ellipsis
// and a note. The offered list is cut to kMaxOfferedMatches, which the expected text puts at 1000.
TEST(SearchOutcome, ADatabaseFullOfOneIdentifierNamesTenAndListsAThousand)
{
    IdentifierMatches matches;
    for (int p = 1; p <= 5000; ++p) {
        matches.positions.push_back(p);
    }
    const ui::GoToOutcome outcome = ui::searchOutcome(0, matches);
    EXPECT_EQ(outcome.shown, 1);
    ASSERT_EQ(outcome.offered.size(), ui::kMaxOfferedMatches);
    // The positions were pushed as 1, 2, 3 and so on, so the last offered one equals the count
    // kept, which is the cap.
    EXPECT_EQ(outcome.offered.back(), static_cast<int>(ui::kMaxOfferedMatches));
    EXPECT_EQ(outcome.message, "5000 datasets have this identifier: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …\n"
                               "(the first 1000 are listed)");
}

// Each test gets a real sample database of kRows datasets in a temporary folder. A DatabaseReader
// opens it only to learn the data offset and dataset count. These are kept with the path in file_,
// and the dialog's database hook hands that out.
class GoToDatasetDialogTest : public ::testing::Test {
protected:
    GoToDatasetDialogTest()
    {
        const std::string path = dir_.file("goto.fit").string();
        std::string error;
        EXPECT_TRUE(writeSampleDatabase(path, kRows, 5, error)) << error;
        ScriptedPrompt prompt;
        DatabaseReader reader(prompt);
        EXPECT_TRUE(reader.open(path));
        // The reader goes out of scope at the end of the constructor, so what the dialog later
        // uses is only the path, offset and count copied here.
        file_ = {path, reader.dataOffset(), reader.datasetCount()};
    }

    // The database hook captures this and returns file_ when it is called, so a test may change
    // file_ before the dialog asks for it. The navigate hook records positions instead of moving
    // anything. The search hook is left for each test to set or leave unset.
    ui::GoToDatasetDialog::Hooks hooks()
    {
        ui::GoToDatasetDialog::Hooks h;
        h.database = [this] { return file_; };
        h.navigate = [this](int position) { navigated_.push_back(position); };
        return h;
    }

    // The radio button is checked before the text is set, so the kind is in place when the dialog
    // reads the field.
    void type(ui::GoToDatasetDialog& dialog, GoToKind kind, const QString& text)
    {
        (kind == GoToKind::Position ? dialog.positionChoice() : dialog.identifierChoice())->setChecked(true);
        dialog.field()->setText(text);
    }

    // The count of 3000 also gives the bounds in the messages the Enter test expects.
    static constexpr int kRows = 3000;  // three blocks of the scan
    QtApp app_;
    TempDir dir_;
    ui::GoToDatasetDialog::DatasetFile file_;
    std::vector<int> navigated_;
};

TEST_F(GoToDatasetDialogTest, CancelStopsTheSearchMidwayAndNothingMoves)
{
    // The scan's first block holds the search until Cancel has asked it to stop, so the stop always comes
    // mid-search.
    std::atomic<bool> firstBlock{false};
    ui::GoToDatasetDialog::Hooks h = hooks();
    // This wraps the real findIdentifier but replaces its progress callback. The first report
    // passes the count on to the dialog, raises firstBlock and then holds the worker thread until
    // a stop is requested. Because of this, Cancel always lands mid-scan.
    h.search = [&firstBlock](const ui::GoToDatasetDialog::DatasetFile& file, std::int64_t id,
                             const ScanProgress& progress, const std::stop_token& stop) {
        const auto held = [&](int scanned) {
            // Forwarding first lets the progress bar rise above zero, and the wait below requires
            // that before it goes on.
            progress(scanned);
            firstBlock = true;
            // A 60-second cap ends the hold if the stop never comes, so a broken Cancel fails the
            // test instead of hanging it.
            const auto until = std::chrono::steady_clock::now() + 60s;
            while (!stop.stop_requested() && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(1ms);
            }
        };
        return findIdentifier(file.path, file.dataOffset, file.datasetCount, id, held, stop);
    };
    ui::GoToDatasetDialog dialog(std::move(h));
    dialog.begin();
    dialog.show();
    type(dialog, GoToKind::Identifier, "0");
    dialog.goButton()->click();
    // Both the worker's flag and the bar's value must be seen. The second needs the progress
    // report to cross from the worker thread and be delivered by the event loop.
    ASSERT_TRUE(settleUntil([&] { return firstBlock.load() && dialog.progress()->value() > 0; }, "the first block"));
    EXPECT_TRUE(dialog.searching());
    EXPECT_TRUE(dialog.progress()->isVisible());
    // Fewer than kRows scanned proves the search is still mid-way when Cancel is pressed.
    EXPECT_LT(dialog.progress()->value(), kRows);
    EXPECT_FALSE(dialog.goButton()->isEnabled());
    EXPECT_EQ(dialog.closeButton()->text(), "Cancel");

    // While searching, the close button is labelled Cancel, and clicking it requests the stop
    // token that releases the hold.
    dialog.closeButton()->click();
    ASSERT_TRUE(settleUntil([&] { return !dialog.searching(); }, "the search to end"));
    EXPECT_TRUE(navigated_.empty());
    EXPECT_TRUE(dialog.isVisible());  // Cancel stops the search, not the dialog
    EXPECT_EQ(dialog.message()->text(), "Search cancelled; nothing has moved.");
    EXPECT_FALSE(dialog.progress()->isVisible());
    EXPECT_TRUE(dialog.goButton()->isEnabled());
    EXPECT_EQ(dialog.closeButton()->text(), "Close");
}

TEST_F(GoToDatasetDialogTest, EscCancelsARunningSearchFirstAndClosesTheDialogAfter)
{
    std::atomic<bool> started{false};
    ui::GoToDatasetDialog::Hooks h = hooks();
    h.search = [&started](const ui::GoToDatasetDialog::DatasetFile&, std::int64_t, const ScanProgress&,
                          const std::stop_token& stop) {
        // The flag is raised before the spin. The search returns only once it is asked to stop,
        // and then reports Stopped with no matches.
        started = true;
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(1ms);
        }
        return IdentifierMatches{ScanEnd::Stopped, {}, {}};
    };
    ui::GoToDatasetDialog dialog(std::move(h));
    dialog.begin();
    dialog.show();
    type(dialog, GoToKind::Identifier, "12");
    // Return in the field starts a search just as the Go button does.
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return started.load(); }, "the search to start"));
    // The first Esc, with a search running, only stops the search. The dialog stays open once the
    // search has ended.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return !dialog.searching(); }, "the search to end"));
    EXPECT_TRUE(dialog.isVisible());
    // With no search running, the second Esc closes the dialog. This is checked at once, without
    // settling the event loop.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(navigated_.empty());
}

TEST_F(GoToDatasetDialogTest, EnterJumpsToAPositionAndClosesOutOfRangeItSaysSoAndStays)
{
    ui::GoToDatasetDialog dialog(hooks());
    dialog.begin();
    dialog.show();
    // The database holds 3000 datasets, so 3001 is one past the last position.
    type(dialog, GoToKind::Position, "3001");
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.message()->text(), "There is no dataset 3001: positions go from 1 to 3000.");
    EXPECT_TRUE(navigated_.empty());

    dialog.field()->setText("3000");
    // A valid position navigates once, closes the dialog and leaves the result Accepted.
    QTest::keyClick(dialog.field(), Qt::Key_Return);
    EXPECT_THAT(navigated_, ElementsAre(3000));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // Opened again: the choice and the text stay, the message goes.
    type(dialog, GoToKind::Identifier, "77");
    // Reopening keeps the chosen kind and selects the old text, so typing replaces it. The earlier
    // message is hidden.
    dialog.begin();
    EXPECT_TRUE(dialog.identifierChoice()->isChecked());
    EXPECT_EQ(dialog.field()->selectedText(), "77");
    EXPECT_FALSE(dialog.message()->isVisibleTo(&dialog));
}

TEST_F(GoToDatasetDialogTest, ChoosingWhatTheNumberMeansLeadsBackToTypingIt)
{
    ui::GoToDatasetDialog dialog(hooks());
    dialog.begin();
    dialog.show();
    dialog.field()->setText("17");
    // Before each click, focus is moved to the match list. The check that the field then has
    // focus, with its text selected, therefore shows that the click itself moved focus there.
    for (QRadioButton* choice : {dialog.identifierChoice(), dialog.positionChoice()}) {
        dialog.matches()->setFocus();
        QTest::mouseClick(choice, Qt::LeftButton);
        EXPECT_TRUE(choice->isChecked());
        EXPECT_EQ(dialog.focusWidget(), dialog.field());
        EXPECT_EQ(dialog.field()->selectedText(), "17");
    }
}

TEST_F(GoToDatasetDialogTest, SeveralMatchesShowTheFirstAndEnterOnAListedOneGoesThere)
{
    ui::GoToDatasetDialog::Hooks h = hooks();
    // A stub returns three matches at once, without reading the file. The dialog goes to the first
    // and lists all three.
    h.search = [](const ui::GoToDatasetDialog::DatasetFile&, std::int64_t, const ScanProgress&,
                  const std::stop_token&) {
        return IdentifierMatches{ScanEnd::Finished, {17, 18, 2021}, {}};
    };
    ui::GoToDatasetDialog dialog(std::move(h));
    dialog.begin();
    dialog.show();
    type(dialog, GoToKind::Identifier, "65536");
    dialog.goButton()->click();
    ASSERT_TRUE(settleUntil([&] { return !dialog.searching(); }, "the search to end"));
    EXPECT_THAT(navigated_, ElementsAre(17));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.message()->text(), "3 datasets have this identifier: 17, 18, 2021");
    ASSERT_EQ(dialog.matches()->count(), 3);
    EXPECT_EQ(dialog.matches()->item(2)->text(), "2021");

    dialog.matches()->setFocus();
    dialog.matches()->setCurrentRow(2);
    // Enter on a list row navigates to that row's position, 2021, after the earlier 17. It neither
    // closes the dialog nor starts a search.
    QTest::keyClick(dialog.matches(), Qt::Key_Return);
    EXPECT_THAT(navigated_, ElementsAre(17, 2021));
    EXPECT_TRUE(dialog.isVisible());  // Enter on the list picks a match; it starts no new search
    EXPECT_FALSE(dialog.searching());
}

TEST_F(GoToDatasetDialogTest, ASearchOfADatabaseThatCannotBeReadMovesNothing)
{
    // The path names a file that was never written. The database hook reads file_ when called, so
    // the search is handed this path and fails to read it.
    file_.path = dir_.file("gone.fit").string();
    ui::GoToDatasetDialog dialog(hooks());
    dialog.begin();
    dialog.show();
    type(dialog, GoToKind::Identifier, "5");
    dialog.goButton()->click();
    ASSERT_TRUE(settleUntil([&] { return !dialog.searching(); }, "the search to end"));
    EXPECT_TRUE(navigated_.empty());
    EXPECT_THAT(dialog.message()->text().toStdString(), ::testing::StartsWith("Cannot read the database:\n"));
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace velmarine::test
