// The run list: its buttons follow the selection, each line finds its run by the run's own identifier bytes
// whatever it shows, exit rebuilds it once, and a run loaded from a save file opens its plot window on demand.

#include "model/SaveFile.h"
#include "support/app/MainWindowHarness.h"
#include "ui/IdentifierText.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace velmarine::app::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A file of runs made from `runs`' blocks, each under the identity given.
QString saveFileOf(Harness& h, const std::string& name, const Run& like, const std::vector<std::string>& ids)
{
    std::string block;
    like.writeBlock(block);
    const std::string rest = block.substr(block.find("\r\n"));
    std::string text = saveFileHeader();
    for (const std::string& id : ids) {
        text += id + rest;
    }
    const auto path = h.dir.file(name);
    std::ofstream(path, std::ios::binary) << text;
    return q(path);
}

void clickLine(QListWidget& list, int row, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = list.visualItemRect(list.item(row)).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, modifiers);
        QApplication::sendEvent(list.viewport(), &event);
    }
}

class RunList : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.start();
        h.openDatabase(h.makeDatabase(3));
        for (int i = 0; i < 3; ++i) {
            h.press(&MainWindow::plotDatasetButton);
        }
        settle();
        h.prompt.clear();
    }

    bool buttonsEnabled() const
    {
        const bool remove = h.form->removeRunButton()->isEnabled();
        EXPECT_EQ(h.form->showPlotButton()->isEnabled(), remove);
        EXPECT_EQ(h.form->saveRunButton()->isEnabled(), remove);
        return remove;
    }

    Harness h;
};

struct Deselection {
    const char* name;
    std::function<void(QListWidget&)> deselect;
};

void PrintTo(const Deselection& d, std::ostream* os)
{
    *os << d.name;
}

class DeselectingTheLine : public RunList, public ::testing::WithParamInterface<Deselection> {};

TEST_P(DeselectingTheLine, DisablesTheButtonsAndTheirActions)
{
    QListWidget& list = *h.form->mainList();
    list.show();
    clickLine(list, 1, Qt::NoModifier);
    ASSERT_EQ(h.form->selectedLine(), 1);
    ASSERT_TRUE(buttonsEnabled());

    GetParam().deselect(list);
    ASSERT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentRow(), 1);  // still the current line, no longer selected
    EXPECT_EQ(h.form->selectedLine(), -1);
    EXPECT_FALSE(buttonsEnabled());
    EXPECT_EQ(h.form->selectedRun(), nullptr);

    // Reached without the buttons (the File menu, a direct call), nothing happens to any run.
    h.form->removeSelectedRun();
    h.files.queue(q(h.dir.file("unselected.vlm")));
    h.form->saveRunAction()->trigger();
    settle();
    EXPECT_EQ(h.form->runs().count(), 3);
    EXPECT_FALSE(std::filesystem::exists(h.dir.file("unselected.vlm")));

    // A rebuild keeps nothing selected.
    h.form->refreshRunList();
    EXPECT_EQ(h.form->selectedLine(), -1);
    EXPECT_FALSE(buttonsEnabled());
}

const Deselection kDeselections[] = {
    {"CtrlClick", [](QListWidget& list) { clickLine(list, 1, Qt::ControlModifier); }},
    {"CtrlSpace",
     [](QListWidget& list) {
         QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, " ");
         QApplication::sendEvent(&list, &press);
     }},
};

INSTANTIATE_TEST_SUITE_P(RunList, DeselectingTheLine, ::testing::ValuesIn(kDeselections),
                         [](const ::testing::TestParamInfo<Deselection>& info) {
                             return std::string(info.param.name);
                         });

TEST(IdentifierText, Utf8WhenItIsElseLatin1ByteForByte)
{
    struct Case {
        std::string id;
        QString shown;
    };
    const Case cases[] = {
        {"7 - 1234567", "7 - 1234567"},
        {"7 - caf\xc3\xa9", QString::fromUtf8("7 - caf\xc3\xa9")},  // valid UTF-8
        {"7 - caf\xe9", QString::fromLatin1("7 - caf\xe9")},        // a Latin-1 byte
        {"\xc3\xa9\xe9", QString::fromLatin1("\xc3\xa9\xe9")},      // not UTF-8 as a whole: every byte Latin-1
        {"\xef\xbb\xbfX", QString(QChar(0xfeff)) + "X"},            // a leading byte-order mark is kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::identifierText(c.id), c.shown) << c.id;
    }
}

TEST_F(RunList, LinesFindTheirRunsByTheIdentifiersBytesWhateverTheyShow)
{
    // Identifiers from another program's save file: bytes that are no UTF-8, two of which would both read back
    // as the same replacement character.
    const std::vector<std::string> ids = {"9 - caf\xe9", "9 - caf\xe8", "9 - caf\xc3\xa9"};
    h.files.queue(saveFileOf(h, "latin1.vlm", *h.form->runs().at(0), ids));
    h.form->loadRunsAction()->trigger();
    ASSERT_THAT(h.prompt.texts(), IsEmpty());
    ASSERT_EQ(h.form->runs().count(), 6);
    EXPECT_EQ(h.form->mainList()->item(3)->text(), QString::fromLatin1("9 - caf\xe9"));
    EXPECT_EQ(h.form->mainList()->item(4)->text(), QString::fromLatin1("9 - caf\xe8"));
    EXPECT_EQ(h.form->mainList()->item(5)->text(), QString::fromUtf8("9 - caf\xc3\xa9"));

    // Saved: the file holds the identifier's own bytes.
    h.form->mainList()->setCurrentRow(4);
    ASSERT_NE(h.form->selectedRun(), nullptr);
    EXPECT_EQ(h.form->selectedRun()->id(), ids[1]);
    const QString saved = q(h.dir.file("saved.vlm"));
    h.files.queue(saved);
    h.form->saveRunAction()->trigger();
    EXPECT_NE(readFile(saved).find("\r\n" + ids[1] + "\r\n"), std::string::npos);

    // Shown: its window opens, captioned with it as the list shows it.
    h.press(&MainWindow::showPlotButton);
    const auto* window = h.windows->windowOf(*h.form->runs().find(ids[1]));
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromLatin1("9 - caf\xe8"));

    // Removed: that run and no other.
    h.press(&MainWindow::removeRunButton);
    settle();
    EXPECT_EQ(h.form->runs().find(ids[1]), nullptr);
    EXPECT_NE(h.form->runs().find(ids[0]), nullptr);
    EXPECT_NE(h.form->runs().find(ids[2]), nullptr);
    EXPECT_EQ(h.form->runs().count(), 5);
    EXPECT_THAT(h.prompt.texts(), IsEmpty());
}

TEST_F(RunList, ExitRebuildsTheListOnce)
{
    int rebuilds = 0;
    const QObject counting;  // disconnects when the test ends, before the window (and its list) goes
    QObject::connect(h.form->mainList()->model(), &QAbstractItemModel::modelReset, &counting, [&] { ++rebuilds; });
    h.form->mainList()->setCurrentRow(1);
    EXPECT_TRUE(h.form->close());
    settle();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(h.form->runs().count(), 0);
    EXPECT_EQ(h.form->mainList()->count(), 0);
    EXPECT_FALSE(buttonsEnabled());
}

struct ShowWay {
    const char* name;
    std::function<void(MainWindow&)> show;
};

void PrintTo(const ShowWay& w, std::ostream* os)
{
    *os << w.name;
}

class ShowingALoadedRun : public RunList, public ::testing::WithParamInterface<ShowWay> {};

TEST_P(ShowingALoadedRun, OpensItsWindowDrawnFromItsValues)
{
    // Run 3's block loaded back: the same values as the run that was plotted, under a "[DUPE # 1]" prefix.
    velmarine::Run& plotted = *h.form->runs().at(2);
    h.files.queue(saveFileOf(h, "loaded.vlm", plotted, {plotted.id()}));
    h.form->loadRunsAction()->trigger();
    velmarine::Run& loaded = *h.form->runs().at(3);
    ASSERT_EQ(loaded.id(), "[DUPE # 1]" + plotted.id());
    ASSERT_EQ(h.windows->windowOf(loaded), nullptr);
    const std::string autosave = readFile(h.form->autosaveFile());

    h.form->mainList()->setCurrentRow(3);
    GetParam().show(*h.form);
    auto* window = h.windows->windowOf(loaded);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), loaded.id());
    // The data window a new run gets, and the same picture.
    EXPECT_EQ(loaded.view.window.minX, plotted.view.window.minX);
    EXPECT_EQ(loaded.view.window.maxX, plotted.view.window.maxX);
    EXPECT_EQ(loaded.view.window.minY, plotted.view.window.minY);
    EXPECT_EQ(loaded.view.window.maxY, plotted.view.window.maxY);
    auto* original = h.windows->windowOf(plotted);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(window->plotBox().surface().image(), original->plotBox().surface().image());
    // Nothing fetched, nothing autosaved, no box.
    EXPECT_EQ(readFile(h.form->autosaveFile()), autosave);
    EXPECT_THAT(h.prompt.texts(), IsEmpty());
    EXPECT_EQ(h.form->runCounter(), 3);

    // Closed and shown again: the same window.
    window->closeWindow();
    GetParam().show(*h.form);
    EXPECT_EQ(h.windows->windowOf(loaded), window);
    EXPECT_TRUE(window->isVisible());
}

const ShowWay kShowWays[] = {
    {"ShowPlotButton", [](MainWindow& f) { f.showPlotButton()->click(); }},
    {"DoubleClick", [](MainWindow& f) { f.onRunActivated(); }},
};

INSTANTIATE_TEST_SUITE_P(RunList, ShowingALoadedRun, ::testing::ValuesIn(kShowWays),
                         [](const ::testing::TestParamInfo<ShowWay>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::app::test
