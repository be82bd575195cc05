// The plot PNG encoder: exact pixels through a palette of exactly the image's colours, up to the palette's size.

#include "ui/PlotExportPng.h"
#include "QtTestSupport.h"
#include "ui/PlotExportDeflate.h"

#include <QBuffer>
#include <QImageReader>

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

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

// The plot deflater against zlib's inflater: runs longer than a match, rows repeating the row above, noise, and
// the smallest inputs.
struct DeflateCase {
    std::string name;
    std::vector<unsigned char> data;
    std::size_t stride;
};

std::vector<DeflateCase> deflateCases()
{
    std::vector<DeflateCase> cases;
    cases.push_back({"OneByte", {7}, 1});
    cases.push_back({"TwoBytes", {0, 255}, 2});
    cases.push_back({"RunOf258", std::vector<unsigned char>(259, 3), 259});
    cases.push_back({"RunOfManyMatches", std::vector<unsigned char>(100'000, 0), 1601});
    std::mt19937 random(5);
    std::vector<unsigned char> noise(5000);
    for (unsigned char& b : noise) {
        b = static_cast<unsigned char>(random());
    }
    cases.push_back({"Noise", noise, 500});
    // A plot's rows: filter byte, white, a few dots and letters; some rows repeat, others not quite.
    const std::size_t stride = 491;
    std::vector<unsigned char> rows;
    for (int y = 0; y < 120; ++y) {
        std::vector<unsigned char> row(stride, 1);
        row[0] = 0;
        for (std::size_t x = 1 + static_cast<std::size_t>(y % 7); x < stride; x += 37) {
            row[x] = static_cast<unsigned char>(2 + (x + static_cast<std::size_t>(y / 10)) % 200);
        }
        rows.insert(rows.end(), row.begin(), row.end());
    }
    cases.push_back({"PlotRows", rows, stride});
    cases.push_back({"WideRows", std::vector<unsigned char>(3 * 40'001, 9), 40'001});  // rows beyond the window
    return cases;
}

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DeflateCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeflateRowsTest : public ::testing::TestWithParam<DeflateCase> {};

TEST_P(DeflateRowsTest, InflatesToTheSameBytes)
{
    const DeflateCase& c = GetParam();
    const auto checksum = static_cast<std::uint32_t>(adler32(1L, c.data.data(), static_cast<uInt>(c.data.size())));
    // Counted by runs of one byte, the checksum is zlib's.
    Adler32Runs runs;
    for (std::size_t i = 0; i < c.data.size();) {
        std::size_t n = 1;
        while (i + n < c.data.size() && c.data[i + n] == c.data[i]) {
            ++n;
        }
        runs.add(c.data[i], n);
        i += n;
    }
    EXPECT_EQ(runs.value(), checksum);
    std::vector<unsigned char> packed;
    deflateRows(c.data.data(), c.data.size(), c.stride, checksum, packed);
    std::vector<unsigned char> back(c.data.size() + 16);
    uLongf backSize = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &backSize, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
    back.resize(backSize);
    EXPECT_EQ(back, c.data);
    std::vector<unsigned char> again;
    deflateRows(c.data.data(), c.data.size(), c.stride, checksum, again);
    EXPECT_EQ(again, packed);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeflateRowsTest, ::testing::ValuesIn(deflateCases()),
                         [](const ::testing::TestParamInfo<DeflateCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velmarine::ui
