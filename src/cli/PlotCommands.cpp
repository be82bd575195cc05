// Commands over the plot engine: a run's default data window, and drawing runs into PNG, SVG or PDF files as
// the plot window shows them and as the printer prints them. PNG files are drawn and encoded on every processor
// at once (encoding is most of the work); each file depends only on its run, so the bytes do not depend on the
// number of processors or the order the files are finished in.

#include "cli/Cli.h"
#include "cli/QtFiles.h"
#include "database/Database.h"
#include "model/Run.h"
#include "model/RunList.h"
#include "plot/DefaultView.h"
#include "plot/Overlay.h"
#include "plot/PrintedPage.h"
#include "plot/RunDrawing.h"
#include "plot/TextPrinter.h"
#include "ui/ImageSurface.h"
#include "ui/PrinterSurface.h"
#include "ui/SvgSurface.h"

#include <nlohmann/json.hpp>

#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace velmarine::cli {

namespace {

using Json = nlohmann::ordered_json;

// A new plot window's plot box: 7335 x 3735 twips, at 96 dots per inch.
constexpr int kBoxWidth = 489;
constexpr int kBoxHeight = 249;
constexpr double kScreenDpi = 96.0;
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

// What every file of a run is drawn with: the text output (no printer workaround) and the noise band option.
struct FileDrawing {
    TextPrinter text;
    bool noiseBand = false;
};

// A run made from dataset n as acquisition makes it, with the default window for yScal; nullopt (and a
// message) when the dataset cannot be read.
std::unique_ptr<Run> runFromDataset(Database& database, int n, std::int32_t runNumber, float yScal, Io& io,
                                    std::string_view command)
{
    const auto row = database.read(n);
    auto run = std::make_unique<Run>();
    if (!row || !run->takeRow(*row)) {
        io.err << "velmarine-cli " << command << ": dataset " << n << " could not be read\n";
        return nullptr;
    }
    run->setId(RunList::makeRunId(runNumber, row->id));
    run->datasetId = row->id;
    run->number = runNumber;
    resetView(*run, yScal);
    return run;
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

enum class Format { Png, Svg, Pdf };

void useBoxFont(PlotSurface& box)
{
    box.setFont(kPlotFontName, kPlotFontSize, kPlotFontBold);
}

// One PNG file to draw: the run, read in order by the caller, and where it goes.
struct PngJob {
    std::size_t index = 0;
    std::unique_ptr<Run> run;
    std::string file;
};

// Draws and writes PNG files on several threads, each with its own text output and plot box (one image and one
// painter per thread). Runs wait in a short queue, so memory stays small however many files are asked for.
// The failure message of each file is kept under its index and printed in order by the caller.
class PngWriters {
public:
    PngWriters(QSize pixels, bool noiseBand, std::size_t files, std::vector<std::string>& failures)
        : failures_(failures), noiseBand_(noiseBand)
    {
        const std::size_t threads =
            std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, std::max<std::size_t>(files, 1));
        capacity_ = 2 * threads;
        for (std::size_t i = 0; i < threads; ++i) {
            threads_.emplace_back([this, pixels] { work(pixels); });
        }
    }
    PngWriters(const PngWriters&) = delete;
    PngWriters& operator=(const PngWriters&) = delete;
    ~PngWriters() { finish(); }

    void add(PngJob job)
    {
        std::unique_lock lock(mutex_);
        roomLeft_.wait(lock, [this] { return queue_.size() < capacity_; });
        queue_.push_back(std::move(job));
        jobWaiting_.notify_one();
    }

    // Waits until every file added is written.
    void finish()
    {
        {
            const std::lock_guard lock(mutex_);
            closed_ = true;
        }
        jobWaiting_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
        threads_.clear();
    }

private:
    void work(QSize pixels)
    {
        FileDrawing drawing{{}, noiseBand_};
        ui::ImageSurface box(pixels, kScreenDpi);
        useBoxFont(box);
        for (;;) {
            PngJob job;
            {
                std::unique_lock lock(mutex_);
                jobWaiting_.wait(lock, [this] { return closed_ || !queue_.empty(); });
                if (queue_.empty()) {
                    return;
                }
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            roomLeft_.notify_one();
            drawAsWindow(*job.run, box, drawing.text, drawing.noiseBand);
            QString error;
            if (!box.save(QString::fromStdString(job.file), &error)) {
                failures_[job.index] =
                    "velmarine-cli plot: cannot write " + job.file + ": " + error.toStdString() + '\n';
            }
        }
    }

    std::vector<std::string>& failures_;
    bool noiseBand_ = false;
    std::size_t capacity_ = 2;
    std::mutex mutex_;
    std::condition_variable jobWaiting_;
    std::condition_variable roomLeft_;
    std::deque<PngJob> queue_;
    bool closed_ = false;
    std::vector<std::thread> threads_;
};

// Every dataset in one plot (--overlay): one file, drawn as the compare window shows it (PNG, SVG) or prints
// it (PDF).
int plotOverlay(Database& database, FileDrawing& drawing, const std::vector<int>& datasets, const std::string& file,
                Format format, QSize pixels, const std::optional<std::array<double, 4>>& corners, float offsetStep,
                Io& io)
{
    std::vector<std::unique_ptr<Run>> runs;
    for (std::size_t i = 0; i < datasets.size(); ++i) {
        auto run = runFromDataset(database, datasets[i], static_cast<std::int32_t>(i + 1), kDefaultMargin, io, "plot");
        if (!run) {
            return kFailed;
        }
        runs.push_back(std::move(run));
    }
    std::vector<const Run*> shown;
    shown.reserve(runs.size());
    for (const auto& run : runs) {
        shown.push_back(run.get());
    }
    Overlay overlay(shown);
    overlay.setOffsetStep(offsetStep);
    overlay.resetView(kDefaultMargin);
    if (corners) {
        overlay.zoomTo(static_cast<float>((*corners)[0]), static_cast<float>((*corners)[1]),
                       static_cast<float>((*corners)[2]), static_cast<float>((*corners)[3]));
    }
    OverlayLook look;
    look.noiseBand = drawing.noiseBand;

    const QString qfile = QString::fromStdString(file);
    const QString title = QString::fromLatin1(kOverlayTitle);
    bool written = true;
    QString error;
    if (format == Format::Svg) {
        ui::SvgSurface svg(qfile, pixels, kScreenDpi, title);
        useBoxFont(svg);
        if (svg.ok()) {
            svg.clear();
            drawOverlay(svg, overlay, drawing.text, true, look);
        }
        written = svg.finish();
        error = svg.errorString();
    } else {
        ui::ImageSurface box(pixels, kScreenDpi);
        useBoxFont(box);
        box.clear();
        drawOverlay(box, overlay, drawing.text, true, look);
        if (format == Format::Png) {
            written = box.save(qfile, &error);
        } else {
            QPrinter printer(QPrinter::HighResolution);
            ui::setUpPdf(printer, qfile, title);
            ui::PrinterSurface page(printer);
            written = page.isActive() && printOverlayPage(page, overlay, drawing.text, look);
            error = QStringLiteral("cannot write the PDF file");
        }
    }
    if (!written) {
        io.err << "velmarine-cli plot: cannot write " << file << ": " << error.toStdString() << '\n';
        return kFailed;
    }
    return kSuccess;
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
        const QString qfile = QString::fromStdString(file);
        bool written = true;
        QString error;
        if (format == Format::Svg) {
            ui::SvgSurface svg(qfile, pixels, kScreenDpi, QString::fromStdString(run->id()));
            useBoxFont(svg);
            if (svg.ok()) {
                drawAsWindow(*run, svg, drawing.text, drawing.noiseBand);
            }
            written = svg.finish();
            error = svg.errorString();
        } else {
            // Printed from its window: the window's layout gives the tick spacing the page uses.
            if (!box) {
                box.emplace(pixels, kScreenDpi);
                useBoxFont(*box);
            }
            drawAsWindow(*run, *box, drawing.text, drawing.noiseBand);
            QPrinter printer(QPrinter::HighResolution);
            ui::setUpPdf(printer, qfile, QString::fromStdString(run->id()));
            ui::PrinterSurface page(printer);
            written = page.isActive() && printPage(*run, drawing.text, drawing.noiseBand, page);
            error = QStringLiteral("cannot write the PDF file");
        }
        if (!written) {
            failures[i] = "velmarine-cli plot: cannot write " + file + ": " + error.toStdString() + '\n';
        }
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
