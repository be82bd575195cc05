// A run drawn into a real image, SVG and PDF: the frame, the curve and the texts land where the scale says.

#include "QtTestSupport.h"
#include "plot/Axes.h"
#include "plot/PlotLayout.h"
#include "plot/PlotStyle.h"
#include "plot/PrintedPage.h"
#include "plot/RecordedScale.h"
#include "plot/RunDrawing.h"
#include "plot/TextPrinter.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/qt/QtFiles.h"
#include "support/qt/ScriptedDialogs.h"
#include "ui/ImageSurface.h"
#include "ui/PlotBoxWidget.h"
#include "ui/PrinterSurface.h"
#include "ui/SvgSurface.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace velmarine::ui {
namespace {

using test::darkBounds;
using test::darkCount;
using test::isDark;

constexpr QSize kSize(978, 498);  // twice a new window's plot box

void useBoxFont(PlotSurface& s)
{
    s.setFont(kPlotFontName, kPlotFontSize, kPlotFontBold);
}

struct PlotImageTest : ::testing::Test {
    void SetUp() override
    {
        run = test::sampleRun(1);
        useBoxFont(plot);
        drawAsWindow(*run, plot, text, false);
        // The same box with the axes alone: what differs inside the frame is the curve.
        useBoxFont(axes);
        applyRecordedScale(*run, axes);
        axes.clear();
        drawAxes(axes, run->view, run->plotColors()[0]);
    }
    int px(float x) const { return static_cast<int>(std::lround(plot.userToTwipsX(x) / 15)); }
    int py(float y) const { return static_cast<int>(std::lround(plot.userToTwipsY(y) / 15)); }
    // A pixel of the curve: dark in the plot, white with the axes alone.
    bool curveAt(int x, int y) const { return isDark(plot.image(), x, y) && !isDark(axes.image(), x, y); }

    test::QtApp qt;
    TextPrinter text;
    std::unique_ptr<velmarine::Run> run;
    ImageSurface plot{kSize};
    ImageSurface axes{kSize};
};

TEST_F(PlotImageTest, FrameWhereTheScalePutsTheWindow)
{
    const QImage& image = plot.image();
    const int left = px(run->view.window.minX), right = px(run->view.window.maxX);
    const int top = py(run->view.window.maxY), bottom = py(run->view.window.minY);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    EXPECT_EQ(darkCount(image, QRect(left, top, 1, bottom - top + 1)), bottom - top + 1);
    EXPECT_EQ(darkCount(image, QRect(right, top, 1, bottom - top + 1)), bottom - top + 1);
    EXPECT_EQ(darkCount(image, QRect(left, top, right - left + 1, 1)), right - left + 1);
    EXPECT_EQ(darkCount(image, QRect(left, bottom, right - left + 1, 1)), right - left + 1);
    // Nothing above the frame: the margin of five lines stays white.
    EXPECT_EQ(darkCount(image, QRect(0, 0, image.width(), top - 1)), 0);
}

TEST_F(PlotImageTest, CurveThroughEverySampleAndNowhereOutsideTheFrame)
{
    const auto x = run->wavelengths();
    const auto y = run->values();
    int checked = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i] < run->view.window.minX || x[i] > run->view.window.maxX) {
            continue;
        }
        // Within two pixels: a sample may sit on a tick or grid line, which hides the curve's own pixel.
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy) {
            for (int dx = -2; dx <= 2 && !found; ++dx) {
                found = curveAt(px(x[i]) + dx, py(y[i]) + dy);
            }
        }
        EXPECT_TRUE(found) << "sample " << i << " at " << x[i] << " nm, " << y[i];
        ++checked;
    }
    EXPECT_GE(checked, 60);

    // Outside the frame and above the texts under it, the plot is the axes alone: the curve is clipped.
    const int left = px(run->view.window.minX), right = px(run->view.window.maxX), top = py(run->view.window.maxY);
    const int labels = py(run->view.window.minY);
    for (int row = 0; row < labels; ++row) {
        for (int col = 0; col < kSize.width(); ++col) {
            if (col >= left && col <= right && row >= top) {
                continue;
            }
            ASSERT_EQ(isDark(plot.image(), col, row), isDark(axes.image(), col, row)) << col << ", " << row;
        }
    }
}

TEST_F(PlotImageTest, TitleAndTableUnderTheAxis)
{
    // "Spectral Plot" has its top-left corner at (minX, minY - 2.5 lines).
    const float h = -plot.textHeight(kLineProbe);
    const int x0 = px(run->view.window.minX), y0 = py(run->view.window.minY - 2.5f * h);
    const int lineHeight =
        static_cast<int>(std::lround(plot.userToTwipsY(run->view.window.minY - h) / 15)) - py(run->view.window.minY);
    const int width = static_cast<int>(std::lround(plot.textWidth(kPlotTitle) / plot.scaleWidth() * kSize.width()));
    const QRect title = darkBounds(plot.image(), QRect(x0 - 10, y0, kSize.width(), lineHeight));
    ASSERT_FALSE(title.isNull());
    EXPECT_NEAR(title.left(), x0, 2);
    EXPECT_NEAR(title.right(), x0 + width, 3);
    // The table's header and its one row below it, then the note.
    for (int line = 1; line <= 3; ++line) {
        EXPECT_GT(darkCount(plot.image(), QRect(x0, y0 + line * lineHeight, kSize.width(), lineHeight)), 20) << line;
    }
    // "Wavelength, nm" centred under the window, one and a half lines below it (under the number labels).
    const int titleTop = py(run->view.window.minY - 1.5f * h) + 1;
    const QRect xTitle = darkBounds(plot.image(), QRect(0, titleTop, kSize.width(), y0 - titleTop - 1));
    ASSERT_FALSE(xTitle.isNull());
    EXPECT_NEAR((xTitle.left() + xTitle.right()) / 2.0, px((run->view.window.minX + run->view.window.maxX) / 2), 3);
}

TEST_F(PlotImageTest, SvgHoldsTheTexts)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("plot.svg").string());
    {
        SvgSurface svg(path, kSize, 96, "run");
        useBoxFont(svg);
        drawAsWindow(*run, svg, text, false);
        ASSERT_TRUE(svg.finish());
    }
    const QByteArray xml = velmarine::test::fileBytes(path);
    ASSERT_FALSE(xml.isEmpty());
    for (const char* text : {"Spectral Plot", "Wavelength, nm", "I/F", "N.B. Statistics are for"}) {
        EXPECT_TRUE(xml.contains(text)) << text;
    }
    EXPECT_GT(xml.count("<polyline") + xml.count("<path") + xml.count("<line"), 60);
}

TEST_F(PlotImageTest, PrintedPdfPageHoldsTitleCreditsAndPlot)
{
    test::TempDir dir;
    const std::string path = dir.file("page.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    test::setUpPdf(printer, QString::fromStdString(path), "run");
    {
        PrinterSurface page(printer);
        ASSERT_TRUE(page.isActive());
        ASSERT_TRUE(printPage(*run, text, false, page));
        EXPECT_TRUE(QFontInfo(static_cast<PrinterSurface&>(page).qfont()).bold());
        EXPECT_TRUE(QFontInfo(page.qfont()).fixedPitch());
    }
    const std::string text = velmarine::test::pdfText(path);
    for (const char* expected : {"1 - sample", kCreditLine1, kCreditLine2, "Spectral Plot", "Wavelength, nm", "I/F",
                                 "N.B. Statistics are for"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
    }
}

}  // namespace
}  // namespace velmarine::ui
