// The plot window's commands as the user gives them: real key presses on the active window, the "Close"
// button and the close box, each ending a drag in progress; targets that print-to-PDF and "Save Plot As" refuse
// (the autosave file and the open database under any spelling); targets that must not block (a named pipe);
// and the one printer setup that every print starts from.

#include "FileChecks.h"
#include "PlotWindowHarness.h"
#include "QtTestSupport.h"
#include "support/TempDir.h"
#include "ui/FileReplacement.h"
#include "ui/PlotExport.h"
#include "ui/PrinterSurface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace velmarine::ui::test {
namespace {

class PlotWindowCommandsTest : public PlotWindowFixture {};

// ---------------------------------------------------------------------------------------------------------------
// Real keys on the active window

struct KeyCase {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int printDialogs;  // dialogs the key opens (each answered with cancel)
    int saveDialogs;
    bool staysVisible;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotWindowKeyTest : public PlotWindowCommandsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PlotWindowKeyTest, KeyEndsTheDragAndDoesItsCommand)
{
    const KeyCase& c = GetParam();
    const RunView before = run->view;
    for (int i = 0; i < c.printDialogs; ++i) {
        host.printDialog.queueCancel();
    }
    for (int i = 0; i < c.saveDialogs; ++i) {
        host.saveDialog.queueCancel();
    }
    activate();
    startDrag();

    QTest::keyClick(form, c.key, c.modifiers);

    EXPECT_FALSE(form->drag().dragging());
    EXPECT_FALSE(form->rescaleBox()->isVisible());
    EXPECT_EQ(host.printDialog.shown, c.printDialogs);
    EXPECT_EQ(static_cast<int>(host.saveDialog.requests.size()), c.saveDialogs);
    EXPECT_EQ(form->isVisible(), c.staysVisible);
    // The release that follows zooms nothing.
    mouse(QEvent::MouseButtonRelease, boxCentre() + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(run->view, before);
    EXPECT_TRUE(host.prompter.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, PlotWindowKeyTest,
                         ::testing::Values(KeyCase{"CtrlP", Qt::Key_P, Qt::ControlModifier, 1, 0, true},
                                           KeyCase{"CtrlS", Qt::Key_S, Qt::ControlModifier, 0, 1, true},
                                           KeyCase{"CtrlW", Qt::Key_W, Qt::ControlModifier, 0, 0, false},
                                           KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier, 0, 0, true}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// Every way of hiding ends a drag

struct HideCase {
    std::string name;
    std::function<void(PlotWindow&)> hide;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HideCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotWindowHideTest : public PlotWindowCommandsTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PlotWindowHideTest, HidingEndsTheDragAndTheWindowComesBackWithoutIt)
{
    startDrag();
    GetParam().hide(*form);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->drag().dragging());
    form->show();
    EXPECT_FALSE(form->rescaleBox()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, PlotWindowHideTest,
                         ::testing::Values(HideCase{"CloseButton",
                                                    [](PlotWindow& f) { f.plotButton(CloseButton)->click(); }},
                                           HideCase{"HideAction", [](PlotWindow& f) { f.hideAction()->trigger(); }},
                                           HideCase{"CloseBox",
                                                    [](PlotWindow& f) {
                                                        QCloseEvent event;
                                                        QSpontaneKeyEvent::setSpontaneous(&event);
                                                        QApplication::instance()->notify(f.windowHandle(), &event);
                                                    }},
                                           HideCase{"HiddenByTheProgram", [](PlotWindow& f) { f.hide(); }}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------------
// Refused targets

struct RefusedCase {
    std::string name;
    const char* kind;  // which protected file: "autosave" or "database"
    // The target as the user spells it, from the protected file's path in `dir`.
    std::function<QString(const QString& protectedPath, const QString& dir)> spell;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class PlotWindowRefusalTest : public PlotWindowCommandsTest,
                              public ::testing::WithParamInterface<std::tuple<RefusedCase, bool>> {};

TEST_P(PlotWindowRefusalTest, ProtectedFileIsRefusedAndLeftAsItWas)
{
    const auto& [c, printing] = GetParam();
    ASSERT_TRUE(QDir().mkpath(path("sub")));
    const QString autosave = path("ZAutosave_2024_03_05_07_08_09.pdf");
    const QString database = path("vemdb_copy.png");
    ASSERT_TRUE(writeFileBytes(autosave, "autosave"));
    ASSERT_TRUE(writeFileBytes(database, "database"));
    host.protectedFiles = {{autosave, "autosave"}, {database, "database"}};
    const QString protectedPath = std::string(c.kind) == "autosave" ? autosave : database;
    const QString target = c.spell(protectedPath, QString::fromStdString(dir.path().string()));

    // The user is told, asks to choose again, and then cancels.
    host.prompter.queue(Answer::Retry);
    if (printing) {
        host.printDialog.queuePdf(target);
        host.printDialog.queueCancel();
        form->printPlot();
        EXPECT_EQ(host.printDialog.shown, 2);
    } else {
        host.saveDialog.queue(target);
        host.saveDialog.queueCancel();
        form->savePlotAs();
        EXPECT_EQ(host.saveDialog.requests.size(), 2u);
    }
    ASSERT_EQ(host.prompter.shown().size(), 1u);
    const Message& box = host.prompter.shown()[0];
    EXPECT_EQ(box.text, "SpecData cannot overwrite " + std::string(c.kind) + " file:\n" + protectedPath.toStdString());
    EXPECT_EQ(box.buttons, Buttons::RetryCancel);
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(fileBytes(autosave), "autosave");
    EXPECT_EQ(fileBytes(database), "database");
}

const RefusedCase kRefused[] = {
    {"Autosave", "autosave", [](const QString& p, const QString&) { return p; }},
    {"AutosaveThroughDotDot", "autosave",
     [](const QString& p, const QString& d) { return d + "/sub/../" + QFileInfo(p).fileName(); }},
    {"LinkToAutosave", "autosave",
     [](const QString& p, const QString& d) {
         const QString link = d + "/link-" + QFileInfo(p).fileName();
         EXPECT_TRUE(QFile::link(p, link));
         return link;
     }},
    {"Database", "database", [](const QString& p, const QString&) { return p; }},
    {"LinkToDatabase", "database",
     [](const QString& p, const QString& d) {
         const QString link = d + "/sub/db.png";
         EXPECT_TRUE(QFile::link(p, link));
         return link;
     }},
};

INSTANTIATE_TEST_SUITE_P(Targets, PlotWindowRefusalTest,
                         ::testing::Combine(::testing::ValuesIn(kRefused), ::testing::Bool()), [](const auto& info) {
                             return std::get<0>(info.param).name + (std::get<1>(info.param) ? "Print" : "Save");
                         });

TEST_F(PlotWindowCommandsTest, CancelAfterARefusalWritesNothing)
{
    const QString autosave = path("auto.png");
    ASSERT_TRUE(writeFileBytes(autosave, "autosave"));
    host.protectedFiles = {{autosave, "autosave"}};
    host.prompter.queue(Answer::Cancel);
    host.saveDialog.queue(autosave);
    form->savePlotAs();
    EXPECT_EQ(host.saveDialog.requests.size(), 1u);
    EXPECT_EQ(host.prompter.shown().size(), 1u);
    EXPECT_EQ(fileBytes(autosave), "autosave");
}

// ---------------------------------------------------------------------------------------------------------------
// A named pipe nobody reads

TEST_F(PlotWindowCommandsTest, SavingOntoANamedPipeNobodyReadsFailsAtOnce)
{
    const QString fifo = path("pipe.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Off the window's thread, so that a save that blocks is caught by the timeout instead of hanging the test.
    const ImageSurface& image = form->plotBox().surface();
    auto save = std::async(std::launch::async, [&] { return saveShownPlot(*run, host.text, false, image, fifo); });
    if (save.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Release the writer: a reader that drains the pipe until the save ends.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        char buffer[4096];
        while (save.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            while (::read(reader, buffer, sizeof buffer) > 0) {
            }
        }
        ::close(reader);
        FAIL() << "saving onto a named pipe nobody reads blocked";
    }
    EXPECT_FALSE(save.get().isEmpty());
}

// ---------------------------------------------------------------------------------------------------------------
// Messages

TEST_F(PlotWindowCommandsTest, CannotWriteHasOneFormWithTheReasonWhenThereIsOne)
{
    EXPECT_EQ(cannotWriteText("/x/plot.pdf", "Permission denied"),
              "Cannot write file /x/plot.pdf:\nPermission denied.");
    EXPECT_EQ(cannotWriteText("/x/plot.pdf", QString()), "Cannot write file /x/plot.pdf.");
    // A printer without a name is "the printer", never an empty name.
    EXPECT_EQ(cannotPrintText("HP_LaserJet"), "Cannot print on HP_LaserJet.");
    EXPECT_EQ(cannotPrintText(QString()), "Cannot print on the printer.");

    const QString pdf = path("missing/plot.pdf");
    host.printDialog.queuePdf(pdf);
    form->printPlot();
    const QString png = path("missing/plot.png");
    host.saveDialog.queue(png);
    form->savePlotAs();
    ASSERT_EQ(host.prompter.shown().size(), 2u);
    for (const Message& box : host.prompter.shown()) {
        EXPECT_EQ(box.text.rfind("Cannot write file ", 0), 0u) << box.text;
        EXPECT_NE(box.text.find(":\n"), std::string::npos) << box.text;
        EXPECT_EQ(box.icon, Icon::Critical) << box.text;
        EXPECT_EQ(box.buttons, Buttons::Ok);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// One printer setup for the program's life

TEST_F(PlotWindowCommandsTest, NextPrintOffersTheSetupAndFolderOfTheLastWithTheRunsName)
{
    ASSERT_TRUE(QDir().mkpath(path("prints")));
    host.printDialog.landscape = true;
    host.printDialog.queuePdf(path("prints/first.pdf"));
    form->printPlot();
    ASSERT_TRUE(QFile::exists(path("prints/first.pdf")));

    // Another run, another window: the dialog offers what was chosen, the file named after this run.
    velmarine::Run& second = host.acquire(2);
    host.printDialog.landscape = false;
    host.printDialog.queueCancel();
    host.formOf(second).printPlot();
    ASSERT_EQ(host.printDialog.offered.size(), 2u);
    EXPECT_EQ(host.printDialog.offered[1].pdf,
              QDir(path("prints")).filePath(proposedPdfFileName(QString::fromStdString(second.id()))));
    EXPECT_EQ(host.printDialog.offered[1].orientation, QPageLayout::Landscape);
}

struct SafeNameCase {
    std::string name;
    QString id;
    QString pdf;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SafeNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProposedPdfNameTest : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(ProposedPdfNameTest, RunIdentifierMadeSafeForFileNames)
{
    EXPECT_EQ(proposedPdfFileName(GetParam().id), GetParam().pdf);
}

INSTANTIATE_TEST_SUITE_P(Ids, ProposedPdfNameTest,
                         ::testing::Values(SafeNameCase{"Plain", "3 - 65536", "3 - 65536.pdf"},
                                           SafeNameCase{"Dupe", "[DUPE # 1]3 - 65536", "[DUPE # 1]3 - 65536.pdf"},
                                           SafeNameCase{"Separators", "a/b\\c:d", "a_b_c_d.pdf"},
                                           SafeNameCase{"Empty", "  ", "plot.pdf"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmarine::ui::test
