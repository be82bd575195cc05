// The plot PNG encoder: exact pixels through a palette of exactly the image's colours, up to the palette's size.

#include "ui/PlotExportPng.h"
#include "QtTestSupport.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>

namespace velmarine::ui {
namespace {

struct PlotExportPngTest : ::testing::Test {
    void SetUp() override { test::ensureQtApp(); }
};

// A white image with `colours` - 1 other colours in short runs on a few rows, as the shades of text are.
QImage withColours(int colours)
{
    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    for (int i = 0; i + 1 < colours; ++i) {
        const QRgb colour = qRgb(i % 256, (i * 7) % 256, i / 256 * 40);
        for (int dx = 0; dx < 3; ++dx) {
            image.setPixel((i * 3 + dx) % 300, 5 + (i * 3 + dx) / 300, colour);
        }
    }
    return image;
}

TEST_F(PlotExportPngTest, ExactPixelsWithAPaletteUpToItsSize)
{
    for (const int colours : {1, 2, 17, 256}) {
        const QImage image = withColours(colours);
        QByteArray png = encodePalettePng(image);
        ASSERT_FALSE(png.isEmpty()) << colours << " colours";
        QBuffer buffer(&png);
        QImageReader reader(&buffer, "png");
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.format(), QImage::Format_Indexed8) << colours << " colours";
        EXPECT_EQ(back.colorCount(), colours);
        EXPECT_EQ(back.dotsPerMeterX(), 3780);
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image) << colours << " colours";
        // The same image always gives the same bytes.
        EXPECT_EQ(encodePalettePng(image), png);
    }
    // One colour more than a palette holds: left to Qt's writer.
    EXPECT_TRUE(encodePalettePng(withColours(257)).isEmpty());
}

}  // namespace
}  // namespace velmarine::ui
