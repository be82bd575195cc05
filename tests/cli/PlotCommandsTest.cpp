// velmarine-cli's plot commands end to end: the default data window, and runs drawn into PNG, SVG and PDF files.

#include "CliTest.h"
#include "database/Database.h"
#include "model/Run.h"
#include "plot/DefaultView.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmarine::test {
namespace {

// Width and height of a PNG file, from its header.
std::pair<int, int> pngSize(const std::filesystem::path& path)
{
    const std::string bytes = readFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
        return {0, 0};
    }
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

class PlotCommands : public CliTest {
protected:
    void SetUp() override
    {
        db_ = dir_.file("sample.fit").string();
        const CliRun made = cli("make-sample " + db_ + " 20 --seed 7");
        ASSERT_EQ(made.status, 0) << made.err;
    }

    // Dataset n as a run, through the library.
    std::unique_ptr<velmarine::Run> run(int n)
    {
        ScriptedPrompt prompt;
        Database database(prompt);
        EXPECT_TRUE(database.open(db_));
        const auto row = database.read(n);
        EXPECT_TRUE(row.has_value());
        auto r = std::make_unique<velmarine::Run>();
        EXPECT_TRUE(row && r->takeRow(*row));
        return r;
    }

    std::string db_;
};

TEST_F(PlotCommands, WindowIsTheRunsDefaultDataWindow)
{
    for (const float yScal : {1.05f, 2.0f}) {
        const CliRun result = cli("window " + db_ + " 3" + (yScal == 2.0f ? " --yscale 2" : ""));
        ASSERT_EQ(result.status, 0) << result.err;
        const auto json = nlohmann::json::parse(result.out);
        auto expected = run(3);
        ASSERT_TRUE(resetView(*expected, yScal));
        EXPECT_EQ(json.at("minX").get<float>(), expected->view.window.minX);
        EXPECT_EQ(json.at("maxX").get<float>(), expected->view.window.maxX);
        EXPECT_EQ(json.at("minY").get<float>(), expected->view.window.minY);
        EXPECT_EQ(json.at("maxY").get<float>(), expected->view.window.maxY);
        EXPECT_EQ(result.out.find("minX"), 2u);  // keys in their order
    }
}

TEST_F(PlotCommands, WindowReportsWhatItCannotDo)
{
    EXPECT_EQ(cli("window " + dir_.file("none.fit").string() + " 1").status, 1);
    EXPECT_EQ(cli("window " + db_).status, 2);
    EXPECT_EQ(cli("window " + db_ + " 1 --yscale x").status, 2);
}

TEST_F(PlotCommands, OneFilePerDatasetNumberedFromTheSecond)
{
    const auto out = dir_.file("plot.png");
    const CliRun result = cli("plot " + db_ + " 1 5 9 -o " + out.string());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(pngSize(out), std::make_pair(489, 249));  // a new plot window's plot box
    EXPECT_EQ(pngSize(dir_.file("plot-2.png")), std::make_pair(489, 249));
    EXPECT_EQ(pngSize(dir_.file("plot-3.png")), std::make_pair(489, 249));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("plot-4.png")));
    // Different datasets, different pictures.
    EXPECT_NE(readFile(out), readFile(dir_.file("plot-2.png")));

    const CliRun sized = cli("plot " + db_ + " 2 -o " + dir_.file("big.png").string() + " --size 800x600");
    ASSERT_EQ(sized.status, 0) << sized.err;
    EXPECT_EQ(pngSize(dir_.file("big.png")), std::make_pair(800, 600));
}

// PNG files are drawn on several threads at once: each file must be what drawing its run alone gives, whichever
// thread drew it and whatever it drew before, and failures are told in the order of the datasets.
TEST_F(PlotCommands, ManyPngFilesAtOnceAreEachTheFileOfTheirRunAlone)
{
    std::string datasets;
    for (int n = 1; n <= 20; ++n) {
        datasets += " " + std::to_string(n);
    }
    for (const char* size : {"489x249", "1200x700"}) {
        const auto all = dir_.file(std::string("all-") + size + ".png");
        const CliRun together = cli("plot " + db_ + datasets + " -o " + all.string() + " --size " + size);
        ASSERT_EQ(together.status, 0) << together.err;
        for (const int n : {1, 7, 13, 20}) {
            const auto alone = dir_.file("alone.png");
            ASSERT_EQ(cli("plot " + db_ + " " + std::to_string(n) + " -o " + alone.string() + " --size " + size).status,
                      0);
            const auto inRun = n == 1 ? all : dir_.file(std::string("all-") + size + "-" + std::to_string(n) + ".png");
            EXPECT_EQ(readFile(inRun), readFile(alone)) << "dataset " << n << " at " << size;
        }
    }

    // Folders where the first and the third file should go: both failures are told, in the order of the files,
    // and the others are written.
    const auto out = dir_.file("some.png");
    std::filesystem::create_directories(out);
    std::filesystem::create_directories(dir_.file("some-3.png"));
    const CliRun mixed = cli("plot " + db_ + " 5 6 7 8 -o " + out.string());
    EXPECT_EQ(mixed.status, 1);
    const auto first = mixed.err.find("cannot write " + out.string() + ":");
    const auto third = mixed.err.find("cannot write " + dir_.file("some-3.png").string() + ":");
    ASSERT_NE(first, std::string::npos) << mixed.err;
    ASSERT_NE(third, std::string::npos) << mixed.err;
    EXPECT_LT(first, third);
    EXPECT_EQ(pngSize(dir_.file("some-2.png")), std::make_pair(489, 249));
    EXPECT_EQ(pngSize(dir_.file("some-4.png")), std::make_pair(489, 249));
}

TEST_F(PlotCommands, SvgAsOnScreenWithTheWindowsZoom)
{
    const auto whole = dir_.file("whole.svg");
    ASSERT_EQ(cli("plot " + db_ + " 4 -o " + whole.string()).status, 0);
    const std::string svg = readFile(whole);
    EXPECT_NE(svg.find("Spectral Plot"), std::string::npos);
    EXPECT_NE(svg.find("Wavelength, nm"), std::string::npos);
    EXPECT_NE(svg.find("N.B. Statistics are for"), std::string::npos);

    // A zoom to 1000..1500 nm (corners in any order): the table covers the samples in that range.
    auto r = run(4);
    const auto wavelengths = r->wavelengths();
    const auto inside =
        std::count_if(wavelengths.begin(), wavelengths.end(), [](float w) { return w >= 1000 && w < 1500; });
    for (const char* corners : {"1000 1500 0.1 0.3", "1500 1000 0.3 0.1"}) {
        const auto zoomed = dir_.file("zoomed.svg");
        const CliRun result = cli("plot " + db_ + " 4 -o " + zoomed.string() + " --window " + corners);
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string text = readFile(zoomed);
        const std::string note = "N.B. Statistics are for " + std::to_string(inside) + " out of 64 samples";
        EXPECT_NE(text.find(note), std::string::npos) << corners;
        EXPECT_EQ(text.find(">2000<"), std::string::npos) << corners;
    }
}

TEST_F(PlotCommands, PdfIsThePrintedPage)
{
    const auto pdf = dir_.file("page.pdf");
    const CliRun result = cli("plot " + db_ + " 6 -o " + pdf.string());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(pdf).rfind("%PDF-", 0), 0u);

    const std::string text = pdfText(pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) failed";
    // The title is the run's ID: run 1 of the command, then the dataset's identifier.
    ScriptedPrompt prompt;
    Database database(prompt);
    ASSERT_TRUE(database.open(db_));
    const auto id = database.idAt(6);
    ASSERT_TRUE(id);
    for (const std::string& expected : {"1 - " + *id, std::string("Velmarine"), std::string("Spectral Plot")}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
    }
}

TEST_F(PlotCommands, BadArgumentsAndUnwritableFiles)
{
    EXPECT_EQ(cli("plot " + db_ + " 1").status, 2);                                      // no -o
    EXPECT_EQ(cli("plot " + db_ + " 1 -o x.gif").status, 2);                             // unknown format
    EXPECT_EQ(cli("plot " + db_ + " 1 -o x.png --size 10").status, 2);                   // bad size
    EXPECT_EQ(cli("plot " + db_ + " 1 -o x.png --window 1 2 3").status, 2);              // three corners
    EXPECT_EQ(cli("plot " + dir_.file("none.fit").string() + " 1 -o x.png").status, 1);  // no database

    for (const char* name : {"missing/plot.png", "missing/plot.svg", "missing/plot.pdf"}) {
        const CliRun result = cli("plot " + db_ + " 1 -o " + dir_.file(name).string());
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_NE(result.err.find("cannot write"), std::string::npos) << name << ": " << result.err;
    }
}

TEST_F(PlotCommands, OverlayDrawsEveryDatasetIntoOneFile)
{
    ScriptedPrompt prompt;
    Database database(prompt);
    ASSERT_TRUE(database.open(db_));
    std::vector<std::string> ids;
    for (const int n : {2, 5, 9}) {
        const auto id = database.idAt(n);
        ASSERT_TRUE(id);
        ids.push_back(*id);
    }

    // SVG: the three curves in the first three run colours, the legend with run numbers and identifiers, one
    // table row per run, no band unless asked, and a single file.
    const auto svgPath = dir_.file("overlay.svg");
    const CliRun drawn = cli("plot " + db_ + " 2 5 9 --overlay -o " + svgPath.string());
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string svg = readFile(svgPath);
    for (const char* colour : {"#0072b2", "#d55e00", "#009e73"}) {
        EXPECT_NE(svg.find(colour), std::string::npos) << colour;
    }
    for (std::size_t k = 0; k < ids.size(); ++k) {
        EXPECT_NE(svg.find(std::to_string(k + 1) + " - " + ids[k]), std::string::npos) << ids[k];
    }
    EXPECT_NE(svg.find("Compared Runs"), std::string::npos);
    EXPECT_NE(svg.find("of 64"), std::string::npos);
    EXPECT_EQ(svg.find("#cce3f0"), std::string::npos);  // the first run's band tint
    EXPECT_FALSE(std::filesystem::exists(dir_.file("overlay-2.svg")));

    // The band and the stacked offset, shown in the legend.
    const CliRun banded = cli("plot " + db_ + " 2 5 9 --overlay --noise-band --offset 0.25 -o " + svgPath.string());
    ASSERT_EQ(banded.status, 0) << banded.err;
    const std::string bandSvg = readFile(svgPath);
    EXPECT_NE(bandSvg.find("#cce3f0"), std::string::npos);
    EXPECT_NE(bandSvg.find("3 - " + ids[2] + " +0.500"), std::string::npos);

    // PNG of the asked size and a one-page PDF, each a single file.
    const auto png = dir_.file("overlay.png");
    ASSERT_EQ(cli("plot " + db_ + " 2 5 -o " + png.string() + " --overlay --size 800x600").status, 0);
    EXPECT_EQ(pngSize(png), std::make_pair(800, 600));
    EXPECT_FALSE(std::filesystem::exists(dir_.file("overlay-2.png")));
    ASSERT_EQ(cli("plot " + db_ + " 2 5 -o " + png.string() + " --overlay").status, 0);
    EXPECT_EQ(pngSize(png), std::make_pair(720, 480));  // a compare window's plot
    const auto pdf = dir_.file("overlay.pdf");
    ASSERT_EQ(cli("plot " + db_ + " 2 5 -o " + pdf.string() + " --overlay").status, 0);
    EXPECT_EQ(readFile(pdf).rfind("%PDF-", 0), 0u);

    // Nine datasets are too many; an offset without --overlay means nothing; no database, no file.
    EXPECT_EQ(cli("plot " + db_ + " 1 2 3 4 5 6 7 8 9 --overlay -o " + png.string()).status, 2);
    EXPECT_EQ(cli("plot " + db_ + " 1 --offset 0.1 -o " + png.string()).status, 2);
    EXPECT_EQ(cli("plot " + db_ + " 1 2 --overlay --offset nan -o " + png.string()).status, 2);
    EXPECT_EQ(
        cli("plot " + dir_.file("none.fit").string() + " 1 2 --overlay -o " + dir_.file("bad.png").string()).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_.file("bad.png")));
}

TEST_F(PlotCommands, NoiseBandOnASingleRunsPlot)
{
    const auto plain = dir_.file("plain.svg");
    const auto banded = dir_.file("banded.svg");
    ASSERT_EQ(cli("plot " + db_ + " 3 -o " + plain.string()).status, 0);
    ASSERT_EQ(cli("plot " + db_ + " 3 --noise-band -o " + banded.string()).status, 0);
    // The run's colour 0 is near black: its band is a light grey.
    EXPECT_EQ(readFile(plain).find("#cdcdcd"), std::string::npos);
    EXPECT_NE(readFile(banded).find("#cdcdcd"), std::string::npos);
}

}  // namespace
}  // namespace velmarine::test
