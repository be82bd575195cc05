// The Qt surfaces: units, thin and dotted lines, text placement, fonts, clearing, far-off coordinates.

#include "QtTestSupport.h"
#include "plot/PlotStyle.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/qt/QtFiles.h"
#include "support/qt/ScriptedDialogs.h"
#include "ui/ImageSurface.h"
#include "ui/PdfSurface.h"
#include "ui/PlotBoxWidget.h"
#include "ui/PrinterSurface.h"
#include "ui/SvgSurface.h"

#include <QFile>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace velmarine::ui {
namespace {

using test::darkBounds;
using test::darkCount;
using test::isDark;

// Each test first makes sure the shared QApplication exists, before any surface is built.
struct ImageSurfaceTest : ::testing::Test {
    void SetUp() override { test::ensureQtApp(); }
};

TEST_F(ImageSurfaceTest, TwipsAtTheImagesResolution)
{
    // 200 pixels at 96 dots per inch is 200 / 96 inch, and at 1440 twips an inch that is 3000
    // twips; before any setScale the scale equals the outer size.
    ImageSurface screen(QSize(200, 100), 96);
    EXPECT_FLOAT_EQ(screen.outerWidth(), 3000);  // 15 twips a pixel
    EXPECT_FLOAT_EQ(screen.outerHeight(), 1500);
    EXPECT_FLOAT_EQ(screen.scaleWidth(), 3000);
    EXPECT_FLOAT_EQ(screen.scaleHeight(), 1500);

    // Doubling the resolution halves the twips: 200 / 192 * 1440 = 1500.
    ImageSurface fine(QSize(200, 100), 192);
    EXPECT_FLOAT_EQ(fine.outerWidth(), 1500);
    // The same text is as many twips high at any resolution.
    screen.setFont("Courier", 10);
    fine.setFont("Courier", 10);
    // A 10 percent margin leaves room for the two resolutions' different pixel metrics.
    EXPECT_NEAR(fine.textHeight("Xg"), screen.textHeight("Xg"), 0.1f * screen.textHeight("Xg"));
}

TEST_F(ImageSurfaceTest, SolidLinesAreOnePixelThinInTheirColour)
{
    ImageSurface s(QSize(200, 100));
    s.setScale(0, 0, 200, 100);  // one unit a pixel
    s.line(10, 50, 189, 50);
    const QImage& image = s.image();
    // From x 10 to 189 inclusive is 180 pixels, all dark, while the rows just above and below stay
    // clear, which shows the line is one pixel thick.
    EXPECT_EQ(darkCount(image, QRect(10, 50, 180, 1)), 180);
    EXPECT_EQ(darkCount(image, QRect(0, 49, 200, 1)), 0);
    EXPECT_EQ(darkCount(image, QRect(0, 51, 200, 1)), 0);

    // The pixel read back must equal the asked colour exactly.
    s.line(20, 10, 20, 40, Rgb{255, 1, 1});
    EXPECT_EQ(image.pixel(20, 25), qRgb(255, 1, 1));
    EXPECT_EQ(s.foreColor(), (Rgb{}));  // a line colour does not change foreColor
}

TEST_F(ImageSurfaceTest, DrawStyleTwoIsDotted)
{
    ImageSurface s(QSize(200, 100));
    s.setScale(0, 0, 200, 100);
    s.setDrawStyle(DrawStyle::Dotted);
    s.line(0, 20, 199, 20);
    // The row holds 200 pixels; between 40 and 120 dark ones is a loose band that still tells dots
    // from a solid line.
    const int dots = darkCount(s.image(), QRect(0, 20, 200, 1));
    EXPECT_GT(dots, 40);
    EXPECT_LT(dots, 120);
    // No two dark pixels in a row for more than a dot's length.
    int run = 0, longest = 0;
    // run counts consecutive dark pixels and drops to 0 at each light one; longest keeps the
    // greatest run seen.
    for (int x = 0; x < 200; ++x) {
        run = isDark(s.image(), x, 20) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LE(longest, 2);
}

TEST_F(ImageSurfaceTest, BoxDrawsTheOutline)
{
    ImageSurface s(QSize(200, 100));
    s.setScale(0, 0, 200, 100);
    // The trailing true asks for a box with corners (20,10) and (120,60); std::nullopt passes no
    // colour.
    s.line(20, 10, 120, 60, std::nullopt, true);
    const QImage& image = s.image();
    // Each edge includes both corners: 120 - 20 + 1 = 101 pixels across and 60 - 10 + 1 = 51 down.
    EXPECT_EQ(darkCount(image, QRect(20, 10, 101, 1)), 101);
    EXPECT_EQ(darkCount(image, QRect(20, 60, 101, 1)), 101);
    EXPECT_EQ(darkCount(image, QRect(20, 10, 1, 51)), 51);
    EXPECT_EQ(darkCount(image, QRect(120, 10, 1, 51)), 51);
    // The inside, inset two pixels from each edge, must stay white.
    EXPECT_EQ(darkCount(image, QRect(22, 12, 97, 47)), 0);  // not filled
}

TEST_F(ImageSurfaceTest, TextHasItsTopLeftCornerAtTheCurrentPosition)
{
    ImageSurface s(QSize(300, 100));
    s.setFont("Terminal", 6, true);
    s.setScale(0, 0, 300, 100);
    s.setCurrentX(50);
    s.setCurrentY(30);
    s.printText("HHHH");
    const float lineHeight = s.textHeight("HHHH");
    // The ink extent over the whole image; a null result would mean nothing was drawn.
    const QRect ink = darkBounds(s.image(), s.image().rect());
    ASSERT_FALSE(ink.isNull());
    // The left edge may sit up to two pixels right of x 50, for the blank space beside the glyph.
    EXPECT_GE(ink.left(), 50);
    EXPECT_LE(ink.left(), 52);
    EXPECT_GE(ink.top(), 30);
    // Capitals start below the line's top, so up to 40 percent of the line height is allowed, and
    // the ink must not pass the line's bottom.
    EXPECT_LE(ink.top(), 30 + std::lround(lineHeight * 0.4f));
    EXPECT_LE(ink.bottom(), 30 + std::lround(lineHeight));
    EXPECT_NEAR(ink.right(), 50 + s.textWidth("HHHH"), 2);
}

TEST_F(ImageSurfaceTest, PrintMovesThePositionAsTheTextSays)
{
    ImageSurface s(QSize(400, 300));
    // Left 1000, top 2, right 2000, bottom 0, so the scale height is 0 - 2 = -2 and Y grows
    // upwards.
    s.setScale(1000, 2, 2000, 0);  // Y upwards
    const float h = s.textHeight("x");
    EXPECT_LT(h, 0);  // negative with a negative scaleHeight
    s.setCurrentX(1200);
    s.setCurrentY(1.5f);
    // With false the position stays on the same line, just after the text.
    s.printText("abc", false);
    EXPECT_FLOAT_EQ(s.currentX(), 1200 + s.textWidth("abc"));
    EXPECT_FLOAT_EQ(s.currentY(), 1.5f);
    s.printText("def");
    // The line break returns X to the scale's left, 1000, and adds one text height, which is
    // negative here and so moves Y down the page.
    EXPECT_FLOAT_EQ(s.currentX(), 1000);      // scaleLeft
    EXPECT_FLOAT_EQ(s.currentY(), 1.5f + h);  // one line lower on the page
}

TEST_F(ImageSurfaceTest, ClsClearsToWhiteAndHomesThePosition)
{
    ImageSurface s(QSize(100, 100));
    s.setScale(0, 0, 100, 100);
    s.line(0, 0, 99, 99);
    s.setCurrentX(40);
    s.setCurrentY(40);
    s.clear();
    EXPECT_EQ(darkCount(s.image(), s.image().rect()), 0);
    EXPECT_EQ(s.image().pixel(10, 10), qRgb(255, 255, 255));
    // After clear both coordinates read 0, the top-left corner of this scale.
    EXPECT_FLOAT_EQ(s.currentX(), 0);
    EXPECT_FLOAT_EQ(s.currentY(), 0);
}

TEST_F(ImageSurfaceTest, FarOffCoordinatesAreCutToTheImage)
{
    ImageSurface s(QSize(200, 100));
    s.setScale(0, 0, 200, 100);
    // Ends a billion units off each side still ink all 200 pixels of the row, so the far ends are
    // cut to the image rather than lost.
    s.line(-1e9f, 50, 1e9f, 50);
    EXPECT_EQ(darkCount(s.image(), QRect(0, 50, 200, 1)), 200);
    // The diagonal crosses the image and adds to the 200 pixels of the row already drawn.
    s.line(-1e30f, -1e30f, 1e30f, 1e30f);
    const int before = darkCount(s.image(), s.image().rect());
    EXPECT_GT(before, 200);
    // Both ends lie far right of the image, so the dark count must stay as it was.
    s.line(1e30f, 20, 2e30f, 20);  // wholly outside: nothing
    EXPECT_EQ(darkCount(s.image(), s.image().rect()), before);
    // With a scale of zero width and height the test only needs drawing and printing to return.
    s.setScale(0, 0, 0, 0);  // degenerate: nothing is drawn, nothing breaks
    s.line(0, 0, 1, 1);
    s.setCurrentX(0);
    s.printText("x");
}

TEST_F(ImageSurfaceTest, WindowsFontsAreDrawnWithFixedPitchSubstitutes)
{
    ImageSurface s(QSize(100, 100));
    // Each name must end up fixed pitch and bold; equal widths for iiii and MMMM show every glyph
    // advances alike.
    for (const char* name : {"Terminal", "Courier", "Courier New", "Lucida Console"}) {
        s.setFont(name, 6, true);
        const QFontInfo info(s.qfont());
        EXPECT_TRUE(info.fixedPitch()) << name << " drawn as " << s.fontName();
        EXPECT_TRUE(info.bold()) << name;
        EXPECT_FLOAT_EQ(s.textWidth("iiii"), s.textWidth("MMMM")) << name;
        // The name read back is the family really drawn, so a caller can tell a substitute.
        EXPECT_EQ(s.fontName(), info.family().toStdString());
    }
    // The asked size of 6 is kept through all the family changes.
    EXPECT_EQ(s.fontSize(), 6);
}

TEST_F(ImageSurfaceTest, ResizeDropsTheImageAndGoesBackToTwips)
{
    ImageSurface s(QSize(100, 100));
    s.setScale(0, 0, 1, 1);
    s.line(0, 0, 1, 1);
    s.resize(QSize(300, 50));
    EXPECT_EQ(s.image().size(), QSize(300, 50));
    EXPECT_EQ(darkCount(s.image(), s.image().rect()), 0);
    // 4500 is 300 pixels at 15 twips each, the twips of 96 dots per inch as in the first test.
    EXPECT_FLOAT_EQ(s.scaleWidth(), 4500);

    // A zero-size request still gives a 1 x 1 image, so drawing has a target.
    ImageSurface empty(QSize(0, 0));  // a collapsed box still works
    empty.line(0, 0, 10, 10);
    EXPECT_EQ(empty.image().size(), QSize(1, 1));
}

TEST_F(ImageSurfaceTest, SavesPngAndReportsWhyItCannot)
{
    test::TempDir dir;
    ImageSurface s(QSize(50, 40));
    s.setScale(0, 0, 50, 40);
    s.line(5, 5, 45, 5);
    const QString path = QString::fromStdString(dir.file("plot.png").string());
    ASSERT_TRUE(s.save(path));
    const QImage back(path);
    EXPECT_EQ(back.size(), QSize(50, 40));
    EXPECT_TRUE(isDark(back, 20, 5));

    // Converting the reloaded file to RGB32 and comparing it with the drawn image checks every
    // pixel survived.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), s.image());  // lossless

    // More colours than a palette holds: still every pixel as drawn.
    ImageSurface many(QSize(40, 30));
    many.setScale(0, 0, 40, 30);
    // One single-pixel line for each of 400 pixels, rows of 40; red i and green i / 2 are narrowed
    // to bytes, and i and i + 256 differ by 128 in green, so all 400 colours differ.
    for (int i = 0; i < 400; ++i) {
        many.line(static_cast<float>(i % 40), static_cast<float>(i / 40), static_cast<float>(i % 40),
                  static_cast<float>(i / 40), Rgb{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 2), 7});
    }
    const QString manyPath = QString::fromStdString(dir.file("many.png").string());
    ASSERT_TRUE(many.save(manyPath));
    EXPECT_EQ(QImage(manyPath).convertToFormat(QImage::Format_RGB32), many.image());

    QString error;
    // A file inside a folder that does not exist cannot be written, and the error text must say
    // why.
    EXPECT_FALSE(s.save(QString::fromStdString(dir.file("missing/folder/plot.png").string()), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ImageSurfaceTest, PlotBoxShowsItsImageAndFollowsItsSizeAtOnce)
{
    PlotBoxWidget box;
    // A new plot box draws with a fixed-pitch font at kPlotFontSize.
    EXPECT_TRUE(QFontInfo(box.surface().qfont()).fixedPitch());
    EXPECT_EQ(box.surface().fontSize(), kPlotFontSize);
    // Hidden: the image follows the geometry at once, not at the next show.
    box.setBoxGeometry(QRect(0, 0, 300, 150));
    EXPECT_EQ(box.surface().pixelSize(), QSize(300, 150));

    PlotSurface& surface = box.surface();
    surface.setScale(0, 0, 300, 150);
    surface.setPersistent(true);
    surface.line(10, 75, 290, 75);
    // grab renders the widget itself, so the line on row 75 appearing there, with row 70 light,
    // shows the widget paints its surface's image.
    const QImage shown = box.grab().toImage();
    EXPECT_TRUE(isDark(shown, 150, 75));
    EXPECT_FALSE(isDark(shown, 150, 70));
}

TEST_F(ImageSurfaceTest, PdfPrinterPageInTwipsOfThePaper)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("page.pdf").string());
    QPrinter printer(QPrinter::HighResolution);
    test::setUpPdf(printer, path, "a page");
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    {
        PrinterSurface page(printer);
        ASSERT_TRUE(page.isActive());
        // 210 mm / 25.4 * 1440 is about 11906 twips; Qt keeps A4 as 595 whole points, 11900 twips,
        // inside the 10-twip tolerance.
        EXPECT_NEAR(page.outerWidth(), 210 / 25.4 * 1440, 10);  // A4, to the printer's whole points
        EXPECT_NEAR(page.outerHeight(), 297 / 25.4 * 1440, 10);
        // Margins can only shrink the drawing area, so the scale never exceeds the paper.
        EXPECT_LE(page.scaleWidth(), page.outerWidth());  // the printable area inside the paper
        page.setCurrentX(1440);
        page.setCurrentY(1440);
        page.printText("Hello paper");
        page.line(1440, 2000, 5000, 2000);
        // finish returns true only the first time; a second call returns false.
        EXPECT_TRUE(page.finish());
        EXPECT_FALSE(page.finish());  // a page goes out once
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(ImageSurfaceTest, PdfFileHasThePageOfAPdfPrinter)
{
    test::TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    test::setUpPdf(printer, QString::fromStdString(dir.file("printed.pdf").string()));
    const QString path = QString::fromStdString(dir.file("written.pdf").string());
    PdfSurface file(path, "a page");
    ASSERT_TRUE(file.isActive());
    {
        PrinterSurface printed(printer);
        ASSERT_TRUE(printed.isActive());
        // The PDF file surface and a PDF printer must report the same paper, drawing area and text
        // height, so a plot lays out alike on either.
        EXPECT_FLOAT_EQ(file.outerWidth(), printed.outerWidth());
        EXPECT_FLOAT_EQ(file.outerHeight(), printed.outerHeight());
        EXPECT_FLOAT_EQ(file.scaleWidth(), printed.scaleWidth());
        EXPECT_FLOAT_EQ(file.scaleHeight(), printed.scaleHeight());
        EXPECT_FLOAT_EQ(file.textHeight("Xg"), printed.textHeight("Xg"));
        EXPECT_TRUE(printed.finish());
    }
    file.printText("Spectral Plot");
    EXPECT_TRUE(file.finish());
    EXPECT_FALSE(file.finish());  // a page goes out once
    // The file must be a whole PDF, and its extracted text must hold the printed words.
    EXPECT_TRUE(pdfComplete(path));
    EXPECT_NE(velmarine::test::pdfText(path.toStdString()).find("Spectral Plot"), std::string::npos);
}

// The page of a PDF file in twips: the paper, and the area inside the margins the drawing is scaled to.
struct PdfPageCase {
    const char* name;
    QPageLayout layout;
    // Paper size and the inner area inside the margins, in twips.
    float width, height, innerWidth, innerHeight;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PdfPageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each layout case needs the shared QApplication before its surface is made.
class PdfPageTest : public ::testing::TestWithParam<PdfPageCase> {
protected:
    void SetUp() override { test::ensureQtApp(); }
};

TEST_P(PdfPageTest, PageAndInnerAreaInTwips)
{
    test::TempDir dir;
    // The layout parameter decides the paper and its margins.
    PdfSurface page(QString::fromStdString(dir.file("page.pdf").string()), "a page", GetParam().layout);
    ASSERT_TRUE(page.isActive());
    // To the page's whole pixels at 1200 dots per inch: 1.2 twips.
    EXPECT_NEAR(page.outerWidth(), GetParam().width, 1.5);
    EXPECT_NEAR(page.outerHeight(), GetParam().height, 1.5);
    // The inner size takes off both margins: for A4, 11900 - 2 x 10 x 20 = 11500 twips.
    EXPECT_NEAR(page.scaleWidth(), GetParam().innerWidth, 1.5);
    EXPECT_NEAR(page.scaleHeight(), GetParam().innerHeight, 1.5);
}

// Qt keeps a page's size in whole points, 20 twips each: A4 is 595 x 842 points; the plot box of a new plot
// window (489 x 249 pixels at 96 dots per inch, 366.75 x 186.75 points) makes a page of 367 x 187 points. The
// margins of a PDF printer are 10 points.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PdfPageTest,
    ::testing::Values(PdfPageCase{"PdfPrinterA4", pdfPrinterPageLayout(), 11900, 16840, 11500, 16440},
                      PdfPageCase{
                          "PdfPrinterLandscape",
                          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10)),
                          16840, 11900, 16440, 11500},
                      PdfPageCase{"PlotBoxWithoutMargins",
                                  QPageLayout(QPageSize(QSizeF(489 / 96.0, 249 / 96.0), QPageSize::Inch, QString(),
                                                        QPageSize::ExactMatch),
                                              QPageLayout::Portrait, QMarginsF()),
                                  7340, 3740, 7340, 3740}),
    [](const ::testing::TestParamInfo<PdfPageCase>& info) { return std::string(info.param.name); });

TEST_F(ImageSurfaceTest, SvgFileHoldsTheTextAndReportsAnUnwritablePlace)
{
    test::TempDir dir;
    const QString path = QString::fromStdString(dir.file("plot.svg").string());
    {
        // A 200 x 100 pixel picture at 96 dots per inch, titled as given.
        SvgSurface svg(path, QSize(200, 100), 96, "title");
        ASSERT_TRUE(svg.ok());
        svg.setScale(0, 0, 200, 100);
        svg.printText("Spectral Plot");
        svg.line(0, 50, 200, 50);
        // finish is what writes the file, so the bytes are read back only afterwards.
        EXPECT_TRUE(svg.finish());
    }
    const QByteArray xml = velmarine::test::fileBytes(path);
    ASSERT_FALSE(xml.isEmpty());
    // The file must hold an svg element and the printed text.
    EXPECT_TRUE(xml.contains("<svg"));
    EXPECT_TRUE(xml.contains("Spectral Plot"));

    // A file inside a folder that does not exist cannot be opened, so ok is false and errorString
    // says why.
    SvgSurface bad(QString::fromStdString(dir.file("missing/folder/plot.svg").string()), QSize(10, 10));
    EXPECT_FALSE(bad.ok());
    EXPECT_FALSE(bad.errorString().isEmpty());
    bad.line(0, 0, 10, 10);  // draws nothing, breaks nothing
    EXPECT_FALSE(bad.finish());
}

}  // namespace
}  // namespace velmarine::ui
