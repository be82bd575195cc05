// Start-up, placement, resize, the controls as designed, the Options menu and exit.

#include "app/Autosave.h"
#include "app/MainWindowDesign.h"
#include "model/SaveFile.h"
#include "support/app/MainWindowHarness.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

namespace velmarine::app::test {
namespace {

// The name holds the harness's fixed start time. The file is created holding only the save-file
// header, and the notice shows its path once.
TEST(MainWindowStartup, NamesCreatesAndShowsTheAutosaveFile)
{
    Harness h;
    h.start();
    const QString expected = QString::fromStdString(h.dir.file("ZAutosave_2024_03_05_07_08_09.vlm").string());
    EXPECT_EQ(h.form->autosaveFile(), expected);
    ASSERT_EQ(h.notice.shown.size(), 1u);
    EXPECT_EQ(h.notice.shown[0], expected);
    EXPECT_EQ(readFile(expected), saveFileHeader());
    EXPECT_TRUE(h.prompt.shown().empty());
}

TEST(MainWindowStartup, ATakenNameIsNeverTruncated)
{
    Harness h;
    // A file of the same name already exists. The new file gets the "_2" suffix, and the old
    // file's contents are left as they were.
    std::ofstream(h.dir.file("ZAutosave_2024_03_05_07_08_09.vlm"), std::ios::binary) << "runs of an earlier start";
    h.start();
    EXPECT_EQ(h.form->autosaveFile(),
              QString::fromStdString(h.dir.file("ZAutosave_2024_03_05_07_08_09_2.vlm").string()));
    EXPECT_EQ(readFile(QString::fromStdString(h.dir.file("ZAutosave_2024_03_05_07_08_09.vlm").string())),
              "runs of an earlier start");
    EXPECT_EQ(h.notice.shown.at(0), h.form->autosaveFile());
}

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnv {
public:
    // Records whether the variable was set before, so the destructor can tell a variable that was
    // unset from one set to an empty value.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // Puts back the earlier value, or removes the variable if it was not set before.
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }
    // Copying is not allowed, so the variable is restored exactly once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object. Every use here passes a
    // string literal.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// A directory that cannot be written whoever runs the test: a "directory" below a plain file.
QString unwritableDir(const velmarine::test::TempDir& dir, const std::string& name)
{
    // Creates a plain file. Any path below it cannot be made as a directory, whatever the
    // permissions are.
    std::ofstream(dir.file("plain-file")) << "x";
    return QString::fromStdString((dir.file("plain-file") / name).string());
}

// Text that ends both autosave error boxes.
const std::string kRunsLost = ";\n\nfurther runs will be lost if system crashes";

TEST(MainWindowStartup, UnwritableDirectoryPutsTheFileInTheUsersDataDirectoryAndShowsIt)
{
    velmarine::test::TempDir scratch;
    // The user's data directory, moved into the scratch directory.
    const ScopedEnv dataHome("XDG_DATA_HOME", QByteArray::fromStdString(scratch.file("data").string()));
    // The fallback directory is Qt's application data location, which should now lie under the
    // scratch directory.
    const QString dataDir = autosaveFallbackDir();
    EXPECT_EQ(dataDir, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Some platforms ignore XDG_DATA_HOME. The test is skipped there, so it never writes to a real
    // data directory.
    if (!dataDir.startsWith(QString::fromStdString(scratch.path().string()))) {
        GTEST_SKIP() << "the user's data directory does not follow XDG_DATA_HOME here: " << dataDir.toStdString();
    }
    // The harness lets the test change the window's services before the window is built. Here the
    // current directory cannot be written, so the autosave file is placed in the data directory.
    Harness h([&](MainWindow::Services& s) {
        s.currentDir = unwritableDir(scratch, "cwd");
        s.fallbackDir = dataDir;
    });
    h.start();
    const QString expected = dataDir + "/ZAutosave_2024_03_05_07_08_09.vlm";
    EXPECT_EQ(h.form->autosaveFile(), expected);
    ASSERT_EQ(h.notice.shown.size(), 1u);
    EXPECT_EQ(h.notice.shown[0], expected);
    EXPECT_EQ(readFile(expected), saveFileHeader());
    EXPECT_TRUE(h.prompt.shown().empty());
}

// Records, with each notice, how many boxes had been shown before it.
class OrderedNotice final : public ui::AutosaveNotice {
public:
    void show(const QString& autosaveFile) override
    {
        shown.push_back(autosaveFile);
        // With no prompt attached, the count is recorded as 0.
        boxesBefore.push_back(prompt != nullptr ? prompt->shown().size() : 0);
    }
    const velmarine::test::ScriptedPrompt* prompt = nullptr;
    std::vector<QString> shown;
    std::vector<std::size_t> boxesBefore;
};

TEST(MainWindowStartup, NothingWritableShowsTheNoticeThenTheErrorBoxAndStartUpEnds)
{
    velmarine::test::TempDir scratch;
    OrderedNotice notice;
    const QString cwd = unwritableDir(scratch, "cwd");
    Harness h([&](MainWindow::Services& s) {
        s.currentDir = cwd;
        // Both the current directory and the fallback directory lie below a plain file, so neither
        // can hold the autosave file.
        s.fallbackDir = unwritableDir(scratch, "appdata");
        s.autosaveNotice = &notice;
    });
    // The prompt exists only once the harness is built, and it is attached before start() so the
    // notice can count boxes.
    notice.prompt = &h.prompt;
    h.start();

    // The notice names the first file tried, then the box says why it could not be made.
    const QString tried = cwd + "/ZAutosave_2024_03_05_07_08_09.vlm";
    EXPECT_EQ(h.form->autosaveFile(), tried);
    ASSERT_EQ(notice.shown.size(), 1u);
    EXPECT_EQ(notice.shown[0], tried);
    // The notice comes before any box, and it names the file in the current directory.
    EXPECT_EQ(notice.boxesBefore[0], 0u);
    ASSERT_EQ(h.prompt.shown().size(), 1u);
    const Message& box = h.prompt.shown()[0];
    // The system's reason is "Not a directory" because the parent path is a plain file.
    EXPECT_EQ(box.text, "Error creating Autosave file\n\n" + tried.toStdString() + ":\nNot a directory" + kRunsLost);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_EQ(box.icon, Icon::Exclamation);
    EXPECT_EQ(box.title, "Velmarine");
    EXPECT_FALSE(QFileInfo::exists(tried));

    // Start-up went on to its end, and the program works without the file.
    EXPECT_TRUE(h.form->isVisible());
    EXPECT_EQ(h.form->mainList()->count(), 0);
    EXPECT_FALSE(h.form->printerWorkaroundAction()->isChecked());
    h.prompt.clear();
    // The program keeps working without the file. The run is still made, and writing it to the
    // autosave file shows one box of its own.
    h.openDatabase(h.makeDatabase(3));
    h.press(&MainWindow::plotDatasetButton);
    settle();
    EXPECT_EQ(h.form->runs().count(), 1);
    ASSERT_EQ(h.prompt.shown().size(), 1u);
    EXPECT_EQ(h.prompt.shown()[0].text, "Error opening Autosave file\n\n" + tried.toStdString() + kRunsLost);
    EXPECT_EQ(h.prompt.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(h.prompt.shown()[0].buttons, Buttons::Ok);
}

// What the real start-up dialog showed, read while it was open; it is then closed with "Continue".
struct SeenDialog {
    QString title;
    QString label;
    QString name;
    QImage picture;
    QString button;
    bool defaultButton = false;
    bool modal = false;
    bool closedByContinue = false;
    int result = -1;
};

// Watches for the start-up dialog while `action` runs, reads it and presses "Continue".
std::vector<SeenDialog> whileDialogsOpen(const std::function<void()>& action)
{
    std::vector<SeenDialog> seen;
    // The timer fires inside the event loop of the modal dialog opened by `action`. That is where
    // the dialog is read and closed.
    QTimer poll;
    poll.setInterval(1);  // not 0: a timer due at every round would keep the event loop from ever going idle
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Only visible start-up dialogs are read; other top-level widgets are skipped.
            auto* dialog = qobject_cast<ui::startupDialog*>(w);
            if (dialog == nullptr || !dialog->isVisible()) {
                continue;
            }
            SeenDialog d;
            d.title = dialog->windowTitle();
            d.label = dialog->autosaveLabel()->text();
            d.name = dialog->autosaveName()->text();
            d.modal = dialog->isModal();
            if (const auto* picture = dialog->findChild<QLabel*>("picture")) {
                d.picture = picture->pixmap().toImage();
            }
            auto* button = dialog->findChild<QPushButton*>("continueButton");
            if (button != nullptr) {
                d.button = button->text();
                d.defaultButton = button->isDefault();
                // Clicking Continue should close the dialog. `closedByContinue` and `result`
                // record whether it did.
                button->click();
            }
            d.closedByContinue = !dialog->isVisible();
            d.result = dialog->result();
            if (dialog->isVisible()) {
                dialog->reject();  // never leave the test waiting
            }
            seen.push_back(d);
        }
    });
    poll.start();
    // Returns only after `action` returns, which happens once every dialog it opened has been
    // closed.
    action();
    poll.stop();
    return seen;
}

TEST(StartupDialog, ShownAtStartUpAndAgainFromTheMenuUntilContinue)
{
    // The real notice is used here instead of the harness's recording notice, so the actual dialog
    // appears.
    ui::QtAutosaveNotice notice;
    Harness h([&](MainWindow::Services& s) { s.autosaveNotice = &notice; });
    // Parented to the form so the notice is destroyed with it.
    notice.setParent(h.form);
    auto seen = whileDialogsOpen([&] { h.start(); });
    // The View Autosave File Name item opens the same dialog a second time, which is read the same
    // way.
    const auto again = whileDialogsOpen([&] { h.form->viewAutosaveNameItem()->trigger(); });
    seen.insert(seen.end(), again.begin(), again.end());

    ASSERT_EQ(seen.size(), 2u);
    for (const SeenDialog& d : seen) {
        EXPECT_EQ(d.title, "Startup Information");
        EXPECT_EQ(d.label, "Each new run will be automatically saved in this file:");
        EXPECT_EQ(d.name, h.form->autosaveFile());
        EXPECT_EQ(d.picture.size(), QSize(32, 32));
        EXPECT_EQ(d.picture, ui::startupDialog::picture().toImage());
        EXPECT_EQ(d.button, "Continue");
        EXPECT_TRUE(d.defaultButton);
        EXPECT_TRUE(d.modal);
        EXPECT_TRUE(d.closedByContinue);
        EXPECT_EQ(d.result, QDialog::Accepted);
    }
    // Before a name is set the dialog holds its design caption, which is always replaced.
    const ui::startupDialog fresh;
    // A dialog with no name set shows its design caption.
    EXPECT_EQ(fresh.autosaveName()->text(), "ERROR;  Contact Programmer, code ZADODERA-AUTOSAVEDIALOG-0");
    EXPECT_EQ(fresh.windowTitle(), "Startup Information");
}

TEST(MainWindowStartup, ControlsStartAsDesigned)
{
    Harness h;
    h.start();
    MainWindow& f = *h.form;
    EXPECT_EQ(f.windowTitle(), "Velmarine");
    EXPECT_TRUE(f.saveLabel()->text().isEmpty());
    EXPECT_EQ(f.mainList()->count(), 0);
    EXPECT_FALSE(f.navigationBox()->isEnabled());
    EXPECT_EQ(f.navigationBox()->title(), "Navigate Database");
    EXPECT_EQ(f.navigationBox()->toolTip(), "Search for dataset to plot");
    EXPECT_EQ(f.positionLabel()->toolTip(), "Position in Database; MET");
    EXPECT_EQ(f.stepLegend()->text(), "+-1      1,     1       1      1");
    EXPECT_EQ(f.mainList()->toolTip(), "List of plotted datasets; click to select one");
    EXPECT_FALSE(f.printerWorkaroundAction()->isChecked());
    EXPECT_FALSE(f.textPrinter().printerWorkaround());

    // Converts the design rectangles, given in twips, to pixels. This is how each control's
    // expected geometry is built.
    const ui::TwipsMapping twips = f.twips();
    const std::vector<std::pair<const design::ButtonDesign&, QPushButton*>> fileButtons{
        {design::kOpenDatabaseButton, f.openDatabaseButton()},
        {design::kLoadRunsButton, f.loadRunsButton()},
        {design::kSaveRunButton, f.saveRunButton()},
    };
    for (const auto& [d, b] : fileButtons) {
        EXPECT_EQ(b->objectName(), d.name);
        EXPECT_EQ(b->text(), d.caption);
        EXPECT_EQ(b->toolTip(), d.toolTip);
        EXPECT_EQ(b->geometry(), ui::toPixels(twips, d.rect));
        EXPECT_TRUE(b->isVisible());  // "Load Spectra" too: runs can be loaded back
    }
    EXPECT_TRUE(f.openDatabaseButton()->isEnabled());
    EXPECT_TRUE(f.loadRunsButton()->isEnabled());
    // Save is disabled because no run is selected at start.
    EXPECT_FALSE(f.saveRunButton()->isEnabled());
    const std::vector<std::pair<const design::ButtonDesign&, QPushButton*>> mainButtons{
        {design::kShowPlotButton, f.showPlotButton()},
        {design::kRemoveRunButton, f.removeRunButton()},
        {design::kExitButton, f.exitButton()},
        {design::kPlotDatasetButton, f.plotDatasetButton()},
    };
    for (const auto& [d, b] : mainButtons) {
        EXPECT_EQ(b->objectName(), d.name);
        EXPECT_EQ(b->text(), d.caption);
        EXPECT_EQ(b->toolTip(), d.toolTip);
        EXPECT_EQ(b->geometry(), ui::toPixels(twips, d.rect));
    }
    EXPECT_EQ(f.plotDatasetButton()->text(), "<--Plot           Data");
    EXPECT_EQ(f.showPlotButton()->text(), "Show   Plot");
    EXPECT_FALSE(f.showPlotButton()->isEnabled());
    EXPECT_FALSE(f.removeRunButton()->isEnabled());
    EXPECT_TRUE(f.exitButton()->isEnabled());
    EXPECT_TRUE(f.plotDatasetButton()->isEnabled());

    // Bars 4 to 0 from left to right, each resting at 10 in 0 to 20.
    for (int k = 0; k < 5; ++k) {
        // Each bar's rectangle is its design left edge, top 720, width 255 and height 375 twips.
        QScrollBar* bar = f.stepBar(k);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 20);
        EXPECT_EQ(bar->value(), 10);
        EXPECT_EQ(bar->geometry(),
                  ui::toPixels(twips, {design::kNavBarLeft[static_cast<std::size_t>(k)], 720, 255, 375}));
    }
    // Bar 4 lies left of bar 0.
    EXPECT_LT(f.stepBar(4)->x(), f.stepBar(0)->x());
}

TEST(MainWindowStartup, MenusInOrderWithTheirCheckMarks)
{
    Harness h;
    h.start();
    const QList<QAction*> menus = h.form->menuBar()->actions();
    // File and Options as they always were; the View, Dataset and Help menus come after them.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Options");
    EXPECT_EQ(menus[2]->text(), "&View");
    EXPECT_EQ(menus[3]->text(), "&Dataset");
    EXPECT_EQ(menus[4]->text(), "&Help");
    QStringList file, options;
    for (QAction* a : menus[0]->menu()->actions()) {
        file << a->text();
    }
    for (QAction* a : menus[1]->menu()->actions()) {
        options << a->text();
    }
    // The File menu's own items, then (past a separator) Go to Dataset, then (past another) Recent Databases.
    EXPECT_EQ(file, QStringList({"&Load Vemra DB", "Load S&pectra ...", "Save Spectra &As ...", "E&xit", "",
                                 "&Go to Dataset...", "", "&Recent Databases"}));
    EXPECT_EQ(options, QStringList({"Set Printer Bug &Workaround (Canon BJC)", "View Autosa&ve File Name ...",
                                    "Use Si&mulated data", "&Continue reading next spectrum", "Show &Noise Band",
                                    "Keep &Zoom for New Plots"}));
    MainWindow& f = *h.form;
    // The three option toggles are checkable and start unchecked.
    for (QAction* toggle : {f.printerWorkaroundAction(), f.useSimulatedDataOption(), f.continueWithNextSpectrum()}) {
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_FALSE(toggle->isChecked());
    }
}

TEST(MainWindowOptions, WorkaroundReachesTheTextOutputAndTheNoticeShowsAgain)
{
    Harness h;
    h.start();
    // Triggering the item flips its check mark, and the text printer's workaround flag follows it
    // both ways.
    h.form->printerWorkaroundAction()->trigger();
    EXPECT_TRUE(h.form->printerWorkaroundAction()->isChecked());
    EXPECT_TRUE(h.form->textPrinter().printerWorkaround());
    h.form->printerWorkaroundAction()->trigger();
    EXPECT_FALSE(h.form->textPrinter().printerWorkaround());
    // The notice is shown again from the menu, so there are now two entries, both with the same
    // path.
    h.form->viewAutosaveNameItem()->trigger();
    ASSERT_EQ(h.notice.shown.size(), 2u);
    EXPECT_EQ(h.notice.shown[1], h.form->autosaveFile());
    h.form->useSimulatedDataOption()->trigger();
    EXPECT_TRUE(h.form->useSimulatedDataOption()->isChecked());
}

TEST(MainWindowPlacement, WorkAreaOf7201IsTall)
{
    Harness h;
    // A work area 7201 twips high gives a window of full height at the top, with its right edge on
    // the work area's right edge, and the list at its design top.
    h.start({0, 0, 19200, 7201});
    const auto& rules = h.form->layoutRules();
    EXPECT_EQ(rules.window().top, 0);
    EXPECT_EQ(rules.window().left + rules.window().width, 19200);
    EXPECT_EQ(rules.window().height, 7201);
    EXPECT_EQ(rules.lastHeight(), 7201);
    EXPECT_EQ(rules.list().top, design::kList.top);
    EXPECT_EQ(h.form->mainList()->geometry(), ui::toPixels(h.form->twips(), rules.list()));
    EXPECT_NEAR(h.form->outerHeightTwips(), 7201, 15);
}

TEST(MainWindowPlacement, WorkAreaOf7200IsCompact)
{
    Harness h;
    // At 7200 twips or less the window becomes a strip across the top. Its outer height is the
    // part above the separator line plus the frame and menu bar, converted to twips.
    h.start({0, 0, 19200, 7200});
    const auto& rules = h.form->layoutRules();
    // A strip whose client area, below the title bar and the menu bar, holds what lies above the separator.
    const ui::TwipsMapping t = h.form->twips();
    const int height = design::kLineY + t.toTwipsY(h.form->frameExtra().height() + h.form->menuBar()->height());
    EXPECT_NEAR(rules.window().height, height, 15);
    EXPECT_EQ(rules.window(), (ui::TwipsRect{0, 0, 19200, rules.window().height}));
    EXPECT_EQ(rules.lastHeight(), rules.window().height);
    EXPECT_NEAR(h.form->centralWidget()->height(), t.toPixelsY(design::kLineY), 1);
    // In the strip the list moves to the top, starting at the right end of the separator line.
    EXPECT_EQ(rules.list().top, 0);
    EXPECT_EQ(rules.list().left, design::kLineRight);
    EXPECT_EQ(h.form->mainList()->geometry(), ui::toPixels(t, rules.list()));
    EXPECT_NEAR(h.form->outerHeightTwips(), rules.window().height, 15);
}

TEST(MainWindowResize, ShrinkingBelowTheMinimumGrowsBack)
{
    Harness h;
    h.start();
    MainWindow& f = *h.form;
    const int listBefore = f.layoutRules().list().height;
    const QSize before = f.size();
    // Shrink by as much as would leave a list of about 100 twips.
    const int shrinkPx = f.twips().toPixelsY(listBefore - 100);
    f.resize(before.width(), before.height() - shrinkPx);
    settle();
    // The list is held at its minimum height, the window grows back to fit it, and lastHeight
    // records the height the window ends with.
    EXPECT_EQ(f.layoutRules().list().height, kMinListHeight);
    EXPECT_NEAR(f.mainList()->height(), f.twips().toPixelsY(kMinListHeight), 1);
    EXPECT_EQ(f.layoutRules().lastHeight(), f.outerHeightTwips());
}

TEST(MainWindowResize, MinimisedWindowKeepsItsList)
{
    Harness h;
    h.start();
    MainWindow& f = *h.form;
    const int list = f.layoutRules().list().height;
    f.showMinimized();
    settle();
    // A resize while minimised must not change the list's height.
    f.resize(f.width(), f.height() - 50);
    settle();
    // Checked after the resize, because some platforms do not keep the window minimised.
    if (!f.isMinimized()) {
        GTEST_SKIP() << "this platform does not minimise windows";
    }
    EXPECT_EQ(f.layoutRules().list().height, list);
    f.showNormal();
    settle();
    // Once restored, the height is recorded again.
    EXPECT_EQ(f.layoutRules().lastHeight(), f.outerHeightTwips());
}

TEST(MainWindowExit, ClosingRemovesEveryRunAndItsPlotWindow)
{
    Harness h;
    h.start();
    h.openDatabase(h.makeDatabase(10));
    h.press(&MainWindow::plotDatasetButton);
    h.form->stepBar(0)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    h.press(&MainWindow::plotDatasetButton);
    settle();
    ASSERT_EQ(h.form->runs().count(), 2);
    // Counts the plot windows that are shown now.
    auto plotWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            n += dynamic_cast<ui::PlotWindow*>(w) != nullptr && w->isVisible() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(plotWindows(), 2);
    // The close is accepted. Every run is then removed, and no plot window is left among the
    // top-level widgets, whether hidden or shown.
    EXPECT_TRUE(h.form->close());
    settle();
    EXPECT_EQ(h.form->runs().count(), 0);
    int remaining = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        remaining += dynamic_cast<ui::PlotWindow*>(w) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(remaining, 0);
}

}  // namespace
}  // namespace velmarine::app::test
