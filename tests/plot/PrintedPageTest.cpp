// The printed page: font choice, the run's plot, y label, bold title, credit lines, end of document.

#include "plot/PrintedPage.h"
#include "plot/DefaultView.h"
#include "plot/RecordedScale.h"
#include "plot/RunDrawing.h"
#include "plot/TextPrinter.h"
#include "support/PlotFakes.h"
#include "support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velmarine {
namespace {

using test::RecordingSurface;

// A printer that has only some fonts and substitutes another for the rest, as real printers do.
class SubstitutingPrinter final : public PlotSurface {
public:
    explicit SubstitutingPrinter(std::set<std::string> fonts) : fonts_(std::move(fonts)) { resetToTwips(); }

    float outerWidth() const override { return 12240; }
    float outerHeight() const override { return 15840; }
    void setFont(const std::string& name, float sizePoints, bool bold) override
    {
        chosen_ = fonts_.count(name) ? name : "Substitute Sans";
        tried.push_back(name + (bold ? " bold" : ""));
        size_ = sizePoints;
    }
    std::string fontName() const override { return chosen_; }
    float fontSize() const override { return size_; }
    bool finish() override { return ended = true; }

    std::vector<std::string> tried;
    bool ended = false;

protected:
    float innerWidth() const override { return 12240; }
    float innerHeight() const override { return 15840; }
    void drawLine(float, float, float, float, Rgb, DrawStyle) override {}
    void drawRect(float, float, float, float, Rgb, DrawStyle) override {}
    void drawText(float, float, std::string_view, Rgb) override {}
    void fillPolygon(std::span<const PlotPoint>, Rgb) override {}
    float textWidthTwips(std::string_view text) const override { return 120.0f * static_cast<float>(text.size()); }
    float textHeightTwips(std::string_view) const override { return 240; }
    void clearDevice() override {}

private:
    std::set<std::string> fonts_;
    std::string chosen_ = "Substitute Sans";
    float size_ = 10;
};

struct PrintedPageFixture : ::testing::Test {
    std::unique_ptr<velmarine::Run> made =
        test::makeRun({800, 1000, 1200, 1400, 1600, 1800, 2000, 2500},
                      {0.2f, 0.3f, 0.5f, 0.4f, 0.25f, 0.3f, 0.35f, 0.45f}, "12 - 3932165");
    velmarine::Run* run = made.get();
    TextPrinter text;
    RecordingSurface box{7335, 3735};

    PrintedPageFixture()
    {
        // Shown in its window first, as every run that can be printed is.
        EXPECT_TRUE(resetView(*run, kDefaultMargin));
        recordScale(*run, box);
        drawRun(*run, box, text, {});
    }
};

TEST_F(PrintedPageFixture, PageLayout)
{
    RecordingSurface printer(12240, 15840);
    const RunView before = run->view;
    ASSERT_TRUE(printPage(*run, text, false, printer));
    EXPECT_EQ(run->view, before);

    // "Courier" is taken as the printer reads it back; the title and credits use it bold.
    const auto& calls = printer.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(std::get<RecordingSurface::FontCall>(calls.front()),
              (RecordingSurface::FontCall{"Courier", kPrinterFontSize, false}));
    EXPECT_TRUE(std::holds_alternative<RecordingSurface::EndDocCall>(calls.back()));

    const auto texts = printer.texts();
    ASSERT_GE(texts.size(), 4u);
    const float minX = run->view.window.minX, maxX = run->view.window.maxX, minY = run->view.window.minY,
                maxY = run->view.window.maxY;
    const float tolX = (maxX - minX) * 1e-5f, tolY = (maxY - minY) * 1e-5f;

    // The last four texts: y label, title, credit lines.
    const auto& yLabel = texts[texts.size() - 4];
    const auto& title = texts[texts.size() - 3];
    const auto& credit1 = texts[texts.size() - 2];
    const auto& credit2 = texts[texts.size() - 1];
    EXPECT_EQ(yLabel.text, " I/F");
    EXPECT_NEAR(yLabel.x, printer.scaleLeft(), tolX);
    EXPECT_NEAR(yLabel.y, (maxY + minY) / 2, tolY);
    EXPECT_EQ(yLabel.colour, (Rgb{1, 1, 1}));

    // Title centred over the data range (not the page), two and a half lines above the frame.
    EXPECT_EQ(title.text, "12 - 3932165");
    EXPECT_NEAR(title.x, (minX + maxX - printer.textWidth(title.text)) / 2, tolX);
    EXPECT_NEAR(title.y, maxY - 2.5f * printer.textHeight(title.text), tolY);

    EXPECT_EQ(credit1.text.rfind("Velmarine", 0), 0u);
    EXPECT_NEAR(credit1.x, minX, tolX);
    EXPECT_NEAR(credit1.y, maxY - 1.25f * printer.textHeight(credit1.text), tolY);
    // The second credit ends exactly at the data area's right edge.
    EXPECT_NEAR(credit2.x + printer.textWidth(credit2.text), maxX, tolX);
    EXPECT_NEAR(credit2.y, credit1.y, tolY);
    EXPECT_TRUE(printer.fontBold());

    // The plot itself with its title and table, drawn by the run.
    const auto strings = printer.textStrings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "Spectral Plot"), strings.end());
    EXPECT_NE(std::find(strings.begin(), strings.end(), "Wavelength, nm"), strings.end());
}

// Pages by their printable area (twips): a printer leaves about a quarter inch unprinted at every edge.
struct PageCase {
    const char* name;
    float width, height;
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

struct CreditLines : PrintedPageFixture, ::testing::WithParamInterface<PageCase> {};

TEST_P(CreditLines, StayApartAndOnThePage)
{
    const PageCase& page = GetParam();
    RecordingSurface printer(page.width, page.height);
    ASSERT_TRUE(printPage(*run, text, false, printer));

    const auto texts = printer.texts();
    ASSERT_GE(texts.size(), 2u);
    const auto& credit1 = texts[texts.size() - 2];
    const auto& credit2 = texts[texts.size() - 1];
    ASSERT_EQ(credit1.text, kCreditLine1);
    ASSERT_EQ(credit2.text, kCreditLine2);
    // Measured in twips on the page: the first ends at least two characters before the second begins.
    const float end1 = printer.userToTwipsX(credit1.x + printer.textWidth(credit1.text));
    const float start2 = printer.userToTwipsX(credit2.x);
    EXPECT_GE(start2 - end1, 2 * RecordingSurface::kCharWidth) << page.name;
    EXPECT_GE(printer.userToTwipsX(credit1.x), 0) << page.name;
    EXPECT_LE(printer.userToTwipsX(credit2.x + printer.textWidth(credit2.text)), page.width) << page.name;
}

INSTANTIATE_TEST_SUITE_P(Pages, CreditLines,
                         ::testing::Values(PageCase{"A5_portrait", 8391 - 720, 11906 - 720},
                                           PageCase{"A5_landscape", 11906 - 720, 8391 - 720},
                                           PageCase{"A4_portrait", 11906 - 720, 16838 - 720},
                                           PageCase{"Letter_portrait", 12240 - 720, 15840 - 720}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(PrintedPageFixture, APrinterWithoutCourierPrintsInCourierNew)
{
    SubstitutingPrinter printer({"Courier New", "Lucida Console"});
    ASSERT_TRUE(printPage(*run, text, false, printer));
    EXPECT_EQ(printer.tried, (std::vector<std::string>{"Courier", "Courier New", "Courier New bold"}));
    EXPECT_EQ(printer.fontName(), "Courier New");
    EXPECT_TRUE(printer.ended);
}

TEST_F(PrintedPageFixture, WithNoCandidateTheLastOneStays)
{
    SubstitutingPrinter printer({});
    ASSERT_TRUE(printPage(*run, text, false, printer));
    EXPECT_EQ(printer.tried, (std::vector<std::string>{"Courier", "Courier New", "Andale Mono", "Lucida Console",
                                                       "Lucida Console bold"}));
}

TEST_F(PrintedPageFixture, APageThatCannotBeSentIsReported)
{
    RecordingSurface printer(12240, 15840);
    printer.endDocResult = false;
    EXPECT_FALSE(printPage(*run, text, false, printer));
}

}  // namespace
}  // namespace velmarine
