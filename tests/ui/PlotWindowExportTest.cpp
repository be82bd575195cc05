// The plot window's copy (Ctrl+C: the plot as shown, on the clipboard) and CSV export (Ctrl+E: the run's samples
// through the save dialog, protected targets refused, failures told and leaving no half-written file).

#include "FileChecks.h"
#include "PlotWindowHarness.h"
#include "QtTestSupport.h"
#include "model/RunCsv.h"
#include "support/TempDir.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace velmarine::ui::test {
namespace {

// Each test starts with the fixture's run of dataset 1 in its window and an empty temporary folder
// for targets.
class PlotWindowExportTest : public PlotWindowFixture {};

TEST_F(PlotWindowExportTest, CtrlCCopiesTheImageTheBoxShows)
{
    // Cleared first, so a non-null image afterwards can only have come from the key press.
    QGuiApplication::clipboard()->clear();
    // The key click goes to the window as a real key does, so it has to be the active window
    // first.
    activate();
    QTest::keyClick(form, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    const QImage shown = form->plotBox().surface().image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), shown.size());
    // Both sides are brought to RGB32 so that the pixels are compared, not the format each image
    // happens to have.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PlotWindowExportTest, CtrlEWritesTheRunsCsvToTheFileChosen)
{
    const QString target = path("spectrum.csv");
    host.saveDialog.queue(target);
    activate();
    QTest::keyClick(form, Qt::Key_E, Qt::ControlModifier);

    // Exactly one request: the target was accepted at once, with no refusal and no second dialog.
    ASSERT_EQ(host.saveDialog.requests.size(), 1u);
    const FileDialogRequest& asked = host.saveDialog.requests[0];
    EXPECT_TRUE(asked.save);
    // The run's identifier ("1 - <dataset>") has nothing a file name refuses.
    EXPECT_EQ(asked.initialPath, QString::fromStdString(run->id()) + ".csv");
    EXPECT_TRUE(asked.filter.contains("*.csv"));
    EXPECT_TRUE(host.prompter.shown().empty());

    const QByteArray bytes = fileBytes(target);
    EXPECT_EQ(bytes.toStdString(), runCsv(*run));
    EXPECT_TRUE(
        bytes.startsWith(QByteArray::fromStdString("# id: " + run->id() + "\nchannel,wavelength_nm,value,noise\n")));
    // One line for the "# id:" comment, one for the header, then one per sample; a run of 100
    // samples gives 102 newlines.
    EXPECT_EQ(bytes.count('\n'), 2 + run->sampleCount());
}

TEST_F(PlotWindowExportTest, CancellingWritesNothingAndSaysNothing)
{
    host.saveDialog.queueCancel();
    // Triggered directly, so the action is tested without needing the window to be active.
    form->exportAction()->trigger();
    EXPECT_EQ(host.saveDialog.requests.size(), 1u);
    EXPECT_TRUE(host.prompter.shown().empty());
    EXPECT_EQ(entryCount(dir.path()), 0);
}

TEST_F(PlotWindowExportTest, ProtectedTargetIsRefusedAndChoosingAgainWrites)
{
    const QString autosave = path("ZAutosave.csv");
    ASSERT_TRUE(writeFileBytes(autosave, "autosave"));
    host.protectedFiles = {{autosave, "autosave"}};
    // The Retry answers the refusal of the first target; the dialog's second answer is the file
    // that gets written.
    host.prompter.queue(Answer::Retry);
    host.saveDialog.queue(autosave);
    host.saveDialog.queue(path("other.csv"));
    form->exportCsv();

    EXPECT_EQ(host.saveDialog.requests.size(), 2u);
    ASSERT_EQ(host.prompter.shown().size(), 1u);
    const Message& box = host.prompter.shown()[0];
    EXPECT_EQ(box.text, "SpecData cannot overwrite autosave file:\n" + autosave.toStdString());
    EXPECT_EQ(box.buttons, Buttons::RetryCancel);
    EXPECT_EQ(fileBytes(autosave), "autosave");
    EXPECT_EQ(fileBytes(path("other.csv")).toStdString(), runCsv(*run));
}

TEST_F(PlotWindowExportTest, AFolderThatIsNotThereIsToldWithTheReason)
{
    const QString target = path("missing/spectrum.csv");
    host.saveDialog.queue(target);
    form->exportCsv();
    ASSERT_EQ(host.prompter.shown().size(), 1u);
    const Message& box = host.prompter.shown()[0];
    // A prefix test: the reason after ":\n" comes from the system and is not pinned down.
    EXPECT_EQ(box.text.rfind("Cannot write file " + target.toStdString() + ":\n", 0), 0u) << box.text;
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(box.buttons, Buttons::Ok);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(PlotWindowExportTest, AWriteThatBreaksOffLeavesTheEarlierFileWhole)
{
    const QString target = path("spectrum.csv");
    ASSERT_TRUE(writeFileBytes(target, "an earlier export"));
    host.saveDialog.queue(target);
    {
        // As on a full disk: the new file breaks off after its first 512 bytes.
        const FileSizeLimit limit(512);
        // The export runs while the limit holds; it ends with this block, before the checks below
        // write or read anything.
        form->exportCsv();
    }
    const auto texts = host.prompter.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("Cannot write file " + target.toStdString(), 0), 0u) << texts[0];
    // The earlier content still whole shows the broken write never truncated or overwrote the
    // target itself.
    EXPECT_EQ(fileBytes(target), "an earlier export");
    EXPECT_EQ(entryCount(dir.path()), 1) << "a temporary file was left behind";
}

}  // namespace
}  // namespace velmarine::ui::test
