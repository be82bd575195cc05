// The plot box's image on screens with more device pixels than logical ones: made at device pixels, drawn at
// the same logical (twips) coordinates, lines crisp (whole device pixels, no grey), saved as shown.

#include "FileChecks.h"
#include "QtTestSupport.h"
#include "support/TempDir.h"
#include "ui/ImageSurface.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace velmarine::ui::test {
namespace {

struct RatioCase {
    std::string name;
    double ratio;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RatioCase& c, std::ostream* os)
{
    *os << c.name;
}

class DevicePixelsTest : public ::testing::TestWithParam<RatioCase> {
protected:
    velmarine::test::QtApp app;
};

// The rows of column x that are dark.
std::set<int> darkRows(const QImage& image, int x)
{
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (velmarine::test::isDark(image, x, y)) {
            rows.insert(y);
        }
    }
    return rows;
}

TEST_P(DevicePixelsTest, ImageHasTheDevicePixelsAndLinesStayCrisp)
{
    const double r = GetParam().ratio;
    ImageSurface surface(QSize(200, 120), 96.0, r);
    EXPECT_EQ(surface.pixelSize(), QSize(200, 120));  // logical, as the layout and the mouse see it
    EXPECT_EQ(surface.image().size(),
              QSize(static_cast<int>(std::ceil(200 * r - 0.01)), static_cast<int>(std::ceil(120 * r - 0.01))));
    EXPECT_EQ(surface.image().devicePixelRatio(), r);
    EXPECT_EQ(surface.outerWidth(), 3000);  // twips: 200 logical pixels at 96 DPI

    // A horizontal line 60 logical pixels down (900 twips), black on white.
    surface.line(150, 900, 2850, 900, Rgb{0, 0, 0});
    const QImage& image = surface.image();
    const int x = image.width() / 2;
    const std::set<int> rows = darkRows(image, x);
    const int width = static_cast<int>(std::max(1.0, std::floor(r)));
    ASSERT_EQ(static_cast<int>(rows.size()), width);
    // Where 60 logical pixels lie on the device, whole pixels wide, and nothing but black and white.
    EXPECT_EQ(*rows.begin(), static_cast<int>(std::floor(60 * r)));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y) & 0xffffff;
        EXPECT_TRUE(pixel == 0 || pixel == 0xffffff) << "row " << y << " is grey: " << std::hex << pixel;
    }
}

TEST_P(DevicePixelsTest, PngIsSavedAsShown)
{
    const double r = GetParam().ratio;
    velmarine::test::TempDir dir;
    ImageSurface surface(QSize(200, 120), 96.0, r);
    surface.line(150, 900, 2850, 900, Rgb{0, 0, 0});
    const QString png = QString::fromStdString(dir.file("plot.png").string());
    ASSERT_TRUE(surface.save(png));
    const QImage saved(png);
    EXPECT_EQ(saved.size(), surface.image().size());
    // Its printed size is the plot's: the resolution grows with the pixels.
    EXPECT_NEAR(saved.dotsPerMeterX() * 0.0254, 96.0 * r, 0.5);
    QImage shown = surface.image().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1.0);
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shown);
}

INSTANTIATE_TEST_SUITE_P(Ratios, DevicePixelsTest,
                         ::testing::Values(RatioCase{"One", 1.0}, RatioCase{"OneAndAQuarter", 1.25},
                                           RatioCase{"OneAndAHalf", 1.5}, RatioCase{"Two", 2.0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace velmarine::ui::test
