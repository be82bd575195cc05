// Start-up, placement, resize, the controls as designed, the Options menu and exit.

#include "MainFormHarness.h"
#include "app/MainFormDesign.h"
#include "model/SaveFile.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace velmarine::app::test {
namespace {

// Reads the whole file as raw bytes, so line endings are compared exactly as written; a file that
// cannot be opened gives an empty string.
std::string contents(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The expected name is the time-stamped one the harness start leads to, in the harness directory.
// The file must be announced exactly once with its full path, hold nothing but the save-file
// header, and raise no prompt.
TEST(MainFormStartup, NamesCreatesAndShowsTheAutosaveFile)
{
    Harness h;
    h.start();
    const QString expected = QString::fromStdString(h.dir.file("ZAutosave_2024_03_05_07_08_09.vlm").string());
    EXPECT_EQ(h.form->autosaveFile(), expected);
    ASSERT_EQ(h.notice.shown.size(), 1u);
    EXPECT_EQ(h.notice.shown[0], expected);
    EXPECT_EQ(contents(expected), saveFileHeader());
    EXPECT_TRUE(h.prompt.shown().empty());
}

TEST(MainFormStartup, ATakenNameIsNeverTruncated)
{
    Harness h;
    // Puts a file under the first-choice name before start, so the form has to pick another name.
    std::ofstream(h.dir.file("ZAutosave_2024_03_05_07_08_09.vlm"), std::ios::binary) << "runs of an earlier start";
    h.start();
    // The taken name gets "_2" before the extension, and the earlier file keeps its bytes.
    EXPECT_EQ(h.form->autosaveFile(),
              QString::fromStdString(h.dir.file("ZAutosave_2024_03_05_07_08_09_2.vlm").string()));
    EXPECT_EQ(contents(QString::fromStdString(h.dir.file("ZAutosave_2024_03_05_07_08_09.vlm").string())),
              "runs of an earlier start");
    // The notice shows the name actually chosen, not the taken one.
    EXPECT_EQ(h.notice.shown.at(0), h.form->autosaveFile());
}

// Captions, tool tips, states and geometry are compared against the design tables. The tables are
// passed through the form's own twips mapping, so the pixel checks hold at whatever DPI the
// harness sets.
TEST(MainFormStartup, ControlsStartAsDesigned)
{
    Harness h;
    h.start();
    mainForm& f = *h.form;
    EXPECT_EQ(f.windowTitle(), "Velmarine");
    EXPECT_TRUE(f.saveLabel()->text().isEmpty());
    EXPECT_EQ(f.mainList()->count(), 0);
    EXPECT_FALSE(f.navDS()->isEnabled());
    EXPECT_EQ(f.navDS()->title(), "Navigate Database");
    EXPECT_EQ(f.navDS()->toolTip(), "Search for dataset to plot");
    EXPECT_EQ(f.dsAndID()->toolTip(), "Position in Database; MET");
    EXPECT_EQ(f.dsDelta()->text(), "+-1      1,     1       1      1");
    EXPECT_EQ(f.mainList()->toolTip(), "List of plotted datasets; click to select one");
    EXPECT_FALSE(f.optionsPtrWorkaround()->isChecked());
    EXPECT_FALSE(f.textPrint().printerWorkaround());

    const ui::TwipsMapping twips = f.twips();
    // Indexes 0 to 2 cover every file button in design::kFileButtons, in table order.
    for (int i = 0; i < 3; ++i) {
        const auto& d = design::kFileButtons[static_cast<std::size_t>(i)];
        QPushButton* b = f.mnuFileLoadSave(i);
        EXPECT_EQ(b->text(), d.caption);
        EXPECT_EQ(b->toolTip(), d.toolTip);
        EXPECT_EQ(b->geometry(), ui::toPixels(twips, d.rect));
        EXPECT_TRUE(b->isVisible());  // "Load Spectra" too: runs can be loaded back
    }
    // Only saving needs a run; both loads are available from the start.
    EXPECT_TRUE(f.mnuFileLoadSave(mainForm::LoadDatabase)->isEnabled());
    EXPECT_TRUE(f.mnuFileLoadSave(mainForm::LoadSpectra)->isEnabled());
    EXPECT_FALSE(f.mnuFileLoadSave(mainForm::SaveDataset)->isEnabled());
    // Indexes 0 to 3 cover every main button in design::kMainButtons.
    for (int i = 0; i < 4; ++i) {
        const auto& d = design::kMainButtons[static_cast<std::size_t>(i)];
        QPushButton* b = f.mainButton(i);
        EXPECT_EQ(b->text(), d.caption);
        EXPECT_EQ(b->toolTip(), d.toolTip);
        EXPECT_EQ(b->geometry(), ui::toPixels(twips, d.rect));
    }
    // Captions keep their inner runs of spaces exactly, so a trimmed caption fails here.
    EXPECT_EQ(f.mainButton(mainForm::PlotDataButton)->text(), "<--Plot           Data");
    EXPECT_EQ(f.mainButton(mainForm::ShowPlot)->text(), "Show   Plot");
    EXPECT_FALSE(f.mainButton(mainForm::ShowPlot)->isEnabled());
    EXPECT_FALSE(f.mainButton(mainForm::RemoveDataset)->isEnabled());
    EXPECT_TRUE(f.mainButton(mainForm::ExitButton)->isEnabled());
    EXPECT_TRUE(f.mainButton(mainForm::PlotDataButton)->isEnabled());

    // Bars 4 to 0 from left to right, each resting at 10 in 0 to 20.
    for (int k = 0; k < 5; ++k) {
        // Bar k gets its left edge from design::kNavBarLeft[k], with top 720 and size 255 x 375
        // twips.
        QScrollBar* bar = f.nextDS(k);
        EXPECT_EQ(bar->minimum(), 0);
        EXPECT_EQ(bar->maximum(), 20);
        EXPECT_EQ(bar->value(), 10);
        EXPECT_EQ(bar->geometry(),
                  ui::toPixels(twips, {design::kNavBarLeft[static_cast<std::size_t>(k)], 720, 255, 375}));
    }
    // Index 4 sits furthest left, so a raised index means a bar further left.
    EXPECT_LT(f.nextDS(4)->x(), f.nextDS(0)->x());
}

// The menu bar holds exactly two menus. Item texts include their '&' mnemonic markers, so a moved
// shortcut letter fails.
TEST(MainFormStartup, MenusInOrderWithTheirCheckMarks)
{
    Harness h;
    h.start();
    const QList<QAction*> menus = h.form->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "&File");
    EXPECT_EQ(menus[1]->text(), "&Options");
    QStringList file, options;
    for (QAction* a : menus[0]->menu()->actions()) {
        file << a->text();
    }
    for (QAction* a : menus[1]->menu()->actions()) {
        options << a->text();
    }
    EXPECT_EQ(file, QStringList({"&Load Vemra DB", "Load S&pectra ...", "Save Spectra &As ...", "E&xit"}));
    EXPECT_EQ(options, QStringList({"Set Printer Bug &Workaround (Canon BJC)", "View Autosa&ve File Name ...",
                                    "Use Si&mulated data", "&Continue reading next spectrum"}));
    mainForm& f = *h.form;
    // All three options are checkable and start unchecked.
    for (QAction* toggle : {f.optionsPtrWorkaround(), f.useSimulatedDataOption(), f.continueWithNextSpectrum()}) {
        EXPECT_TRUE(toggle->isCheckable());
        EXPECT_FALSE(toggle->isChecked());
    }
}

// Each trigger flips a checkable action. The workaround state must reach the text output both
// ways, and the autosave name item shows the notice a second time with the same path.
TEST(MainFormOptions, WorkaroundReachesTheTextOutputAndTheNoticeShowsAgain)
{
    Harness h;
    h.start();
    h.form->optionsPtrWorkaround()->trigger();
    EXPECT_TRUE(h.form->optionsPtrWorkaround()->isChecked());
    EXPECT_TRUE(h.form->textPrint().printerWorkaround());
    h.form->optionsPtrWorkaround()->trigger();
    EXPECT_FALSE(h.form->textPrint().printerWorkaround());
    h.form->viewAutosaveNameItem()->trigger();
    ASSERT_EQ(h.notice.shown.size(), 2u);
    EXPECT_EQ(h.notice.shown[1], h.form->autosaveFile());
    h.form->useSimulatedDataOption()->trigger();
    EXPECT_TRUE(h.form->useSimulatedDataOption()->isChecked());
}

// 7201 twips is one twip over the compact limit, so the window goes tall. It sits at the top with
// its right edge at the work area's right and takes the full height. The list is at its designed
// top. The 15-twip tolerance is one pixel at 96 DPI.
TEST(MainFormPlacement, WorkAreaOf7201IsTall)
{
    Harness h;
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

// A height of exactly 7200 still counts as compact. The window is a 1200-twip strip across the
// full width, and the list moves to the top at design::kLineRight.
TEST(MainFormPlacement, WorkAreaOf7200IsCompact)
{
    Harness h;
    h.start({0, 0, 19200, 7200});
    const auto& rules = h.form->layoutRules();
    EXPECT_EQ(rules.window(), (ui::TwipsRect{0, 0, 19200, 1200}));
    EXPECT_EQ(rules.lastHeight(), 1200);
    EXPECT_EQ(rules.list().top, 0);
    EXPECT_EQ(rules.list().left, design::kLineRight);
    EXPECT_EQ(h.form->mainList()->geometry(), ui::toPixels(h.form->twips(), rules.list()));
    EXPECT_NEAR(h.form->outerHeightTwips(), 1200, 15);
}

TEST(MainFormResize, ShrinkingBelowTheMinimumGrowsBack)
{
    Harness h;
    h.start();
    mainForm& f = *h.form;
    const int listBefore = f.layoutRules().list().height;
    const QSize before = f.size();
    // Shrink by as much as would leave a list of about 100 twips.
    const int shrinkPx = f.twips().toPixelsY(listBefore - 100);
    f.resize(before.width(), before.height() - shrinkPx);
    settle();
    // The layout clamps the list to kMinListHeight and the window grows back. The pixel height may
    // then differ by one from rounding.
    EXPECT_EQ(f.layoutRules().list().height, kMinListHeight);
    EXPECT_NEAR(f.mainList()->height(), f.twips().toPixelsY(kMinListHeight), 1);
    // lastHeight must match the outer height the window ends with, or the next resize would start
    // from a stale height.
    EXPECT_EQ(f.layoutRules().lastHeight(), f.outerHeightTwips());
}

// A resize while minimised must not touch the list. That check only runs if the window system
// really minimised the window. After restoring, the remembered height must again equal the outer
// height.
TEST(MainFormResize, MinimisedWindowKeepsItsList)
{
    Harness h;
    h.start();
    mainForm& f = *h.form;
    const int list = f.layoutRules().list().height;
    f.showMinimized();
    settle();
    f.resize(f.width(), f.height() - 50);
    settle();
    if (f.isMinimized()) {
        EXPECT_EQ(f.layoutRules().list().height, list);
    }
    f.showNormal();
    settle();
    EXPECT_EQ(f.layoutRules().lastHeight(), f.outerHeightTwips());
}

TEST(MainFormExit, ClosingRemovesEveryRunAndItsPlotWindow)
{
    Harness h;
    h.start();
    // The first plot is made, then bar 0 steps down by one and a second plot is made from the new
    // position.
    h.openDatabase(h.makeDatabase(10));
    h.press(mainForm::PlotDataButton);
    h.form->nextDS(0)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    h.press(mainForm::PlotDataButton);
    settle();
    ASSERT_EQ(h.form->specDataCol().count(), 2);
    auto plotWindows = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            n += dynamic_cast<ui::SpecDataPlotForm*>(w) != nullptr && w->isVisible() ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(plotWindows(), 2);
    // close() returning true means the close was accepted.
    EXPECT_TRUE(h.form->close());
    settle();
    EXPECT_EQ(h.form->specDataCol().count(), 0);
    // Unlike plotWindows above, this count also includes hidden plot windows, so any window left
    // alive fails.
    int remaining = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        remaining += dynamic_cast<ui::SpecDataPlotForm*>(w) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(remaining, 0);
}

}  // namespace
}  // namespace velmarine::app::test
