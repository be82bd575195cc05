// Commands over the plot engine: a run's default data window, and drawing runs into PNG, SVG or PDF files as
// the plot window shows them and as the printer prints them. The options are read here; cli/PlotFiles and
// cli/PngWriters draw and write the files.

#include "cli/Cli.h"
#include "cli/PlotFiles.h"
#include "cli/PngWriters.h"
#include "cli/QtFiles.h"
#include "database/Database.h"
#include "model/Run.h"
#include "plot/Overlay.h"
#include "plot/PlotStyle.h"
#include "ui/ImageSurface.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace velmarine::cli {

namespace {

using Json = nlohmann::ordered_json;

// A new plot window's plot box: 7335 x 3735 twips, at 96 dots per inch.
constexpr int kBoxWidth = 489;
constexpr int kBoxHeight = 249;
// An overlay: a new compare window's plot box, room for eight rows of the table under the plot.
constexpr int kOverlayWidth = 720;
constexpr int kOverlayHeight = 480;

// Nine significant digits in JSON: every single-precision value reads back exactly.
double jsonSingle(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return std::strtod(buffer, nullptr);
}

// FILE for the first run; "-2", "-3", ... before the extension for the others.
std::string numberedPath(const std::string& path, std::size_t index)
{
    if (index == 0) {
        return path;
    }
    const std::filesystem::path p(path);
    std::filesystem::path numbered = p.parent_path() / p.stem();
    numbered += "-" + std::to_string(index + 1);
    numbered += p.extension();
    return numbered.string();
}

}  // namespace

int runWindow(Args& args, Io& io)
{
    const auto yscale = args.option("--yscale");
    args.expect(2, 2);
    const std::string& path = args.positional()[0];
    const int n = toInt(args.positional()[1], "N");
    const float yScal = yscale ? static_cast<float>(toDouble(*yscale, "--yscale")) : kDefaultMargin;

    Database database(io.prompt);
    if (!database.open(path)) {
        return openFailed(io, "window", path, database.reader());
    }
    const auto run = runFromDataset(database, n, 1, yScal, io, "window");
    if (!run) {
        return kFailed;
    }
    const Json result = {{"minX", jsonSingle(run->view.window.minX)},
                         {"maxX", jsonSingle(run->view.window.maxX)},
                         {"minY", jsonSingle(run->view.window.minY)},
                         {"maxY", jsonSingle(run->view.window.maxY)}};
    io.out << result.dump() << '\n';
    return kSuccess;
}

int runPlot(Args& args, Io& io)
{
    const auto output = args.option("-o");
    const auto size = args.option("--size");
    const auto window = args.option("--window", 4);
    const bool overlay = args.flag("--overlay");
    const bool noiseBand = args.flag("--noise-band");
    const auto offset = args.option("--offset");
    args.expect(2, 1000000);
    if (!output) {
        throw UsageError("-o FILE is required");
    }
    const std::string extension = std::filesystem::path(*output).extension().string();
    Format format;
    if (extension == ".png") {
        format = Format::Png;
    } else if (extension == ".svg") {
        format = Format::Svg;
    } else if (extension == ".pdf") {
        format = Format::Pdf;
    } else {
        throw UsageError("FILE must end in .png, .svg or .pdf: " + *output);
    }
    const QSize pixels =
        size ? parseSize(*size) : (overlay ? QSize(kOverlayWidth, kOverlayHeight) : QSize(kBoxWidth, kBoxHeight));
    std::optional<std::array<double, 4>> corners;
    if (window) {
        corners = std::array<double, 4>{toDouble((*window)[0], "MINX"), toDouble((*window)[1], "MAXX"),
                                        toDouble((*window)[2], "MINY"), toDouble((*window)[3], "MAXY")};
    }
    const std::string& path = args.positional()[0];
    std::vector<int> datasets;
    for (std::size_t i = 1; i < args.positional().size(); ++i) {
        datasets.push_back(toInt(args.positional()[i], "N"));
    }
    if (offset && !overlay) {
        throw UsageError("--offset goes with --overlay");
    }
    if (overlay && datasets.size() > kMaxOverlayRuns) {
        throw UsageError("--overlay draws at most " + std::to_string(kMaxOverlayRuns) + " datasets");
    }
    const float offsetStep = offset ? static_cast<float>(toDouble(*offset, "--offset")) : 0.0f;
    if (!std::isfinite(offsetStep)) {
        throw UsageError("--offset must be a finite number: " + *offset);
    }

    Database database(io.prompt);
    if (!database.open(path)) {
        return openFailed(io, "plot", path, database.reader());
    }
    const auto app = makeGuiApplication();
    FileDrawing drawing{{}, noiseBand};
    if (overlay) {
        return plotOverlay(database, drawing, datasets, *output, format, pixels, corners, offsetStep, io);
    }
    // Messages in the order of the datasets, whichever thread wrote the file.
    std::vector<std::string> failures(datasets.size());
    std::optional<PngWriters> pngWriters;
    if (format == Format::Png) {
        pngWriters.emplace(pixels, noiseBand, datasets.size(), failures);
    }
    // The plot box of the PDF pages' windows, kept from one run to the next as a plot window keeps its box.
    std::optional<ui::ImageSurface> box;

    for (std::size_t i = 0; i < datasets.size(); ++i) {
        const std::string file = numberedPath(*output, i);
        std::ostringstream readError;
        Io readIo{io.out, readError, io.prompt};
        auto run =
            runFromDataset(database, datasets[i], static_cast<std::int32_t>(i + 1), kDefaultMargin, readIo, "plot");
        if (!run) {
            failures[i] = readError.str();
            continue;
        }
        if (corners) {
            // As a mouse zoom does: the corners under the run's own wavelength limits.
            const std::int32_t last = run->sampleCount() - 1;
            run->view.window.zoomTo({(*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]},
                                    {*run->wavelength(0), *run->wavelength(last)});
        }

        if (format == Format::Png) {
            pngWriters->add(PngJob{i, std::move(run), file});
            continue;
        }
        failures[i] = writeVectorFile(*run, format, file, pixels, drawing, box);
    }
    if (pngWriters) {
        pngWriters->finish();
    }

    int result = kSuccess;
    for (const std::string& failure : failures) {
        if (!failure.empty()) {
            io.err << failure;
            result = kFailed;
        }
    }
    return result;
}

}  // namespace velmarine::cli
