// The compare window on the offscreen platform: the runs' colours in the image, the noise band cut at the frame
// after a zoom, resets, the stacked offset, save, print and copy, and runs leaving the window.

#include "ui/CompareWindow.h"
#include "FileChecks.h"
#include "PlotWindowHarness.h"
#include "QtTestSupport.h"
#include "plot/NoiseBand.h"
#include "support/PlotFakes.h"
#include "support/TempDir.h"
#include "support/qt/QtFiles.h"
#include "ui/CompareRunsDialog.h"
#include "ui/PrintJob.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace velmarine::ui {
namespace {

// The run colour as a Qt pixel value, fully opaque.
QRgb qrgb(Rgb c)
{
    return qRgb(c.r, c.g, c.b);
}

int countColour(const QImage& image, Rgb colour, const QRect& rect)
{
    int n = 0;
    // Clipped to the image so pixel() is never asked for a point outside it; QRect's bottom and
    // right are inclusive, hence the <= bounds.
    const QRect area = rect.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The alpha byte is masked off on both sides, so only red, green and blue decide.
            n += (image.pixel(x, y) & 0xffffff) == (qrgb(colour) & 0xffffff) ? 1 : 0;
        }
    }
    return n;
}

struct CompareWindowTest : ::testing::Test {
    CompareWindowTest()
    {
        // Three runs numbered 1 to 3; open(count) shows the first count of them.
        for (const int n : {1, 2, 3}) {
            runs.push_back(velmarine::test::sampleRun(n));
            runs.back()->number = n;
        }
        // The constructor body runs after every member is built, so the services can point at app,
        // printJob and fileDialog.
        services.application = [this]() -> PlotContext& { return app; };
        services.printJob = &printJob;
        services.fileDialog = &fileDialog;
        windows = std::make_unique<CompareWindows>(services);
    }

    CompareWindow& open(std::size_t count)
    {
        std::vector<const velmarine::Run*> shown;
        for (std::size_t k = 0; k < count; ++k) {
            shown.push_back(runs[k].get());
        }
        CompareWindow* window = windows->open(shown);
        EXPECT_NE(window, nullptr);
        // Resized and settled so the image is drawn at this size before a test reads it.
        window->resize(900, 640);
        test::settle();
        return *window;
    }

    // The frame of the window's data window in the box's pixels.
    static QRect frame(CompareWindow& window)
    {
        const ImageSurface& s = window.plotBox().surface();
        const DataWindow& v = window.overlay().view().window;
        // The code divides by 1440 twips to the inch, so at 96 DPI one twip is 96/1440 ≈ 0.067
        // pixels and 1440 twips become 96 pixels.
        const double perTwip = s.dpi() / 1440.0;
        auto px = [&](float twips) { return static_cast<int>(std::lround(twips * perTwip)); };
        // Image rows grow downward, so the top-left corner takes maxY and the bottom-right corner
        // takes minY.
        return QRect(QPoint(px(s.userToTwipsX(v.minX)), px(s.userToTwipsY(v.maxY))),
                     QPoint(px(s.userToTwipsX(v.maxX)), px(s.userToTwipsY(v.minY))));
    }

    velmarine::test::QtApp qt;
    velmarine::test::FakePlotContext app;
    test::ScriptedPrintDialog printDialog;
    test::ScriptedFileDialog fileDialog;
    std::vector<ProtectedFile> protectedFiles;
    // The lambda returns protectedFiles each time it is asked, so a test that fills the list after
    // construction still reaches the print job.
    PrintJob printJob{&printDialog, [this] { return protectedFiles; }};
    CompareServices services;
    std::vector<std::unique_ptr<velmarine::Run>> runs;
    std::unique_ptr<CompareWindows> windows;
    velmarine::test::TempDir dir;
};

TEST_F(CompareWindowTest, EachRunsCurveIsInItsColourInsideTheFrame)
{
    CompareWindow& window = open(3);
    const QImage& image = window.plotBox().surface().image();
    const QRect inside = frame(window);
    // Over 100 pixels of each run's colour inside the frame shows that every curve was drawn in
    // its own colour.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_GT(countColour(image, kRunColours[k], inside), 100) << "run " << k;
    }
    EXPECT_EQ(window.windowTitle(), QString::fromLatin1(CompareWindow::kCaption));
}

TEST_F(CompareWindowTest, TheBandStaysInsideTheFrameAfterAZoom)
{
    CompareWindow& window = open(2);
    window.setNoiseBand(true);
    const RunView whole = window.overlay().view();
    const DataWindow& wholeWindow = whole.window;
    // A drag across the middle of the spectra: the bands reach past every edge of the new frame.
    const float x1 = wholeWindow.minX + (wholeWindow.maxX - wholeWindow.minX) * 0.3f,
                x2 = wholeWindow.minX + (wholeWindow.maxX - wholeWindow.minX) * 0.6f;
    // The drag starts at (x1, y2) and ends at (x2, y1): from the upper left to the lower right of
    // the region between 30% and 60% in x and 30% and 50% in y.
    const float y1 = wholeWindow.minY + (wholeWindow.maxY - wholeWindow.minY) * 0.3f,
                y2 = wholeWindow.minY + (wholeWindow.maxY - wholeWindow.minY) * 0.5f;
    window.mouseDown(Qt::LeftButton, Qt::NoModifier, x1, y2);
    window.mouseMove(Qt::LeftButton, x2, y1);
    window.mouseUp(Qt::LeftButton, x2, y1);
    // The new frame's left edge lies at the drag's start, within one unit.
    ASSERT_NEAR(window.overlay().view().window.minX, x1, 1.0f);

    const QImage& image = window.plotBox().surface().image();
    const QRect inside = frame(window);
    // Down to the frame's bottom edge: below it the table's rows, in the runs' colours, are smoothed text whose
    // edges may take any tint.
    const QRect aboveTable(0, 0, image.width(), inside.bottom() + 1);
    int banded = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        const Rgb band = bandColour(kRunColours[k]);
        banded += countColour(image, band, inside);
        // A band pixel outside the frame but above the table would make the larger area count more
        // than the frame alone.
        EXPECT_EQ(countColour(image, band, aboveTable), countColour(image, band, inside)) << "run " << k;
    }
    // Non-zero overall, so the equalities above are not met merely by an empty band.
    EXPECT_GT(banded, 100);

    // A right click goes back to every curve whole; Shift doubles the height.
    window.mouseDown(Qt::RightButton, Qt::NoModifier, 0, 0);
    EXPECT_EQ(window.overlay().view(), whole);
    window.mouseDown(Qt::RightButton, Qt::ShiftModifier, 0, 0);
    EXPECT_GT(window.overlay().view().window.maxY, wholeWindow.maxY);
}

TEST_F(CompareWindowTest, TheOffsetBoxStacksTheCurves)
{
    CompareWindow& window = open(2);
    const float top = window.overlay().view().window.maxY;
    // 0.5 reaches the overlay as its step, and stacking the curves raises the top of the data
    // window; at 0 the top returns exactly to the first value.
    window.offsetBox()->setValue(0.5);
    EXPECT_FLOAT_EQ(window.overlay().offsetStep(), 0.5f);
    EXPECT_GT(window.overlay().view().window.maxY, top);
    window.offsetBox()->setValue(0);
    EXPECT_FLOAT_EQ(window.overlay().view().window.maxY, top);
}

TEST_F(CompareWindowTest, RunsLeavingTheListLeaveTheWindowAndAnEmptyWindowCloses)
{
    CompareWindow& window = open(2);
    CompareWindow& other = open(1);
    // The QPointer turns null when the window is deleted, which the test checks after settle
    // delivers the pending work.
    const QPointer<CompareWindow> watched(&window);
    const QImage before = window.plotBox().surface().image();

    // Run 1 leaves the list: both windows lose it; the one that showed only it closes.
    windows->keepListed([this](const velmarine::Run* run) { return run != runs[0].get(); });
    test::settle();
    ASSERT_FALSE(watched.isNull());
    ASSERT_EQ(window.overlay().curves().size(), 1u);
    EXPECT_EQ(window.overlay().curves()[0].run, runs[1].get());
    EXPECT_NE(window.plotBox().surface().image(), before);  // redrawn without it
    EXPECT_EQ(countColour(window.plotBox().surface().image(), kRunColours[0], frame(window)), 0);
    // other, opened with run 1 alone, is gone from the list; only window remains.
    EXPECT_EQ(windows->windows(), std::vector<CompareWindow*>{&window});
    (void)other;

    // A predicate that refuses every run empties the last window too.
    windows->keepListed([](const velmarine::Run*) { return false; });
    test::settle();
    EXPECT_TRUE(watched.isNull());
    EXPECT_TRUE(windows->windows().empty());
}

TEST_F(CompareWindowTest, SavePrintAndCopyTheComparison)
{
    CompareWindow& window = open(2);
    // The path is queued before saveAction triggers, since the scripted dialog answers from its
    // queue when shown.
    const QString svg = QString::fromStdString(dir.file("compare.svg").string());
    fileDialog.queue(svg);
    window.saveAction()->trigger();
    const QByteArray text = velmarine::test::fileBytes(svg);
    ASSERT_FALSE(text.isEmpty());
    // Checks the SVG text for the literal colour string and the overlay title.
    EXPECT_TRUE(text.contains("#0072b2"));
    EXPECT_TRUE(text.contains(kOverlayTitle));

    const QString pdf = QString::fromStdString(dir.file("compare.pdf").string());
    printDialog.queuePdf(pdf);
    window.printAction()->trigger();
    EXPECT_TRUE(QFile::exists(pdf));
    // No message box appeared during the save or the print.
    EXPECT_TRUE(app.prompter.shown().empty());

    window.copyAction()->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The clipboard image matches the size of the surface image, in its pixels.
    EXPECT_EQ(copied.size(), window.plotBox().surface().image().size());
}

// The compare window prints with the program's one printer setup: what was chosen at the last print is offered
// again, the PDF in the folder of the last one.
TEST_F(CompareWindowTest, NextPrintOffersTheSetupAndFolderOfTheLast)
{
    CompareWindow& window = open(2);
    const QString prints = QString::fromStdString(dir.file("prints").string());
    // The folder must exist first so the PDF can be written into it.
    ASSERT_TRUE(QDir().mkpath(prints));
    printDialog.landscape = true;
    printDialog.queuePdf(QDir(prints).filePath("first.pdf"));
    window.printPlot();
    ASSERT_TRUE(QFile::exists(QDir(prints).filePath("first.pdf")));

    // landscape is cleared before the second showing, so a landscape offer can only come from the
    // setup kept after the first print.
    printDialog.landscape = false;
    printDialog.queueCancel();
    window.printPlot();
    ASSERT_EQ(printDialog.offered.size(), 2u);
    // The proposed file keeps the last folder, but with the name compare.pdf.
    EXPECT_EQ(printDialog.offered[1].pdf, QDir(prints).filePath("compare.pdf"));
    EXPECT_EQ(printDialog.offered[1].orientation, QPageLayout::Landscape);
    EXPECT_TRUE(app.prompter.shown().empty());
}

// Printing or saving the comparison onto a protected file is refused as in a run's window, and the file is left
// as it was.
class CompareWindowRefusalTest : public CompareWindowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CompareWindowRefusalTest, ProtectedFileIsRefusedAndLeftAsItWas)
{
    // true prints and false saves; the lambda at the instantiation names these cases Print and
    // Save.
    const bool printing = GetParam();
    CompareWindow& window = open(2);
    const QString autosave = QString::fromStdString(dir.file(printing ? "auto.pdf" : "auto.png").string());
    // The file holds known bytes so that it can be checked unchanged at the end.
    ASSERT_TRUE(test::writeFileBytes(autosave, "autosave"));
    // Assigned after the window opens; the print job reads the list through its lambda each time.
    protectedFiles = {{autosave, "autosave"}};

    // The user is told, asks to choose again, and then cancels.
    app.prompter.queue(Answer::Retry);
    // The first answer names the protected file, Retry brings the dialog back, and the second
    // answer cancels, hence two showings.
    if (printing) {
        printDialog.queuePdf(autosave);
        printDialog.queueCancel();
        window.printPlot();
        EXPECT_EQ(printDialog.shown, 2);
    } else {
        fileDialog.queue(autosave);
        fileDialog.queueCancel();
        window.savePlotAs();
        EXPECT_EQ(fileDialog.requests.size(), 2u);
    }
    ASSERT_EQ(app.prompter.shown().size(), 1u);
    const Message& box = app.prompter.shown()[0];
    // The message names the refused file by its full path on a second line.
    EXPECT_EQ(box.text, "SpecData cannot overwrite autosave file:\n" + autosave.toStdString());
    EXPECT_EQ(box.buttons, Buttons::RetryCancel);
    EXPECT_EQ(box.icon, Icon::Critical);
    EXPECT_EQ(test::fileBytes(autosave), "autosave");
}

INSTANTIATE_TEST_SUITE_P(Targets, CompareWindowRefusalTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Print" : "Save"; });

TEST(RunTicks, AtMostEightAndOkOnlyWithOne)
{
    // The test needs kMaxOverlayRuns to be eight: eight ticks succeed and a ninth is refused.
    RunTicks ticks(10, kMaxOverlayRuns);
    // With nothing ticked, the choice is not acceptable.
    EXPECT_FALSE(ticks.acceptable());
    for (std::size_t row = 0; row < 8; ++row) {
        EXPECT_TRUE(ticks.set(row, true));
    }
    // At the limit, an unticked row cannot be ticked.
    EXPECT_FALSE(ticks.tickable(8));
    EXPECT_FALSE(ticks.set(9, true));
    EXPECT_TRUE(ticks.tickable(3));  // a ticked run can still be unticked
    EXPECT_TRUE(ticks.set(3, false));
    EXPECT_TRUE(ticks.set(9, true));
    // rows() lists the ticked rows in ascending order: 3 is gone and 9 is added.
    EXPECT_EQ(ticks.rows(), (std::vector<std::size_t>{0, 1, 2, 4, 5, 6, 7, 9}));
    EXPECT_TRUE(ticks.acceptable());
}

TEST(CompareRunsDialog, StartsWithTheSelectedRunAndDisablesTheRestAtTheLimit)
{
    velmarine::test::QtApp qt;
    std::vector<std::string> ids;
    for (int i = 1; i <= 9; ++i) {
        ids.push_back(std::to_string(i) + " - " + std::to_string(100 + i));
    }
    // Nine ids with row 4 selected; that row starts as the only tick.
    CompareRunsDialog dialog(ids, 4, nullptr);
    EXPECT_EQ(dialog.ticks().rows(), std::vector<std::size_t>{4});
    EXPECT_EQ(dialog.list()->item(4)->checkState(), Qt::Checked);
    for (int row : {0, 1, 2, 3, 5, 6, 7}) {
        dialog.list()->item(row)->setCheckState(Qt::Checked);
    }
    EXPECT_EQ(dialog.ticks().tickedCount(), 8u);
    // With eight ticked, unticked row 8 is disabled while ticked row 0 stays enabled.
    EXPECT_FALSE(dialog.list()->item(8)->flags().testFlag(Qt::ItemIsEnabled));
    EXPECT_TRUE(dialog.list()->item(0)->flags().testFlag(Qt::ItemIsEnabled));
}

}  // namespace
}  // namespace velmarine::ui
