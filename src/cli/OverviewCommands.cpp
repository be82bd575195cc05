// Commands over the database overview: the per-dataset figures as CSV, and the overview drawn into a file as the
// overview window shows it.

#include "cli/Cli.h"
#include "cli/QtFiles.h"
#include "database/DatabaseReader.h"
#include "model/DatabaseOverview.h"
#include "ui/OverviewDrawing.h"

#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

namespace velmarine::cli {

namespace {

// The image size in pixels used when --size is not given.
constexpr QSize kDefaultOverviewSize(1200, 700);

// The deleter lets the unique_ptr close the output file on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The extension is compared in lowercase, so "OUT.PNG" counts as .png. A path with no extension
// gives an empty string.
std::string lowerExtension(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

}  // namespace

int runSummary(Args& args, Io& io)
{
    const auto output = args.option("-o");
    args.expect(1, 1);
    if (!output) {
        throw UsageError("-o FILE.csv is required");
    }
    const std::string& path = args.positional()[0];
    DatabaseReader reader(io.prompt);
    if (!reader.open(path)) {
        return openFailed(io, "summary", path, reader);
    }
    // The output file is created before the scan starts, so a failed read can leave a partial or
    // empty CSV behind.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(output->c_str(), "wb"));
    if (!file) {
        io.err << "velmarine-cli summary: cannot write " << *output << ": " << std::strerror(errno) << '\n';
        return kFailed;
    }
    std::string text = "position,id,ge_mean,ingaas_mean,min,max,overflows\n";
    bool written = true;
    // scanFigures hands over the datasets in blocks. Each block is turned into rows, written at
    // once, and then cleared from the buffer, so memory holds one block rather than the whole
    // table. A row's position is block.first plus its index within the block.
    const ScanOutcome outcome =
        scanFigures(path, reader.dataOffset(), reader.datasetCount(), [&](const ScannedBlock& block) {
            for (std::size_t i = 0; i < block.figures.size(); ++i) {
                const DatasetFigures& f = block.figures[i];
                text += std::to_string(block.first + static_cast<int>(i)) + ',' + std::to_string(block.identifiers[i]) +
                        ',' + formatSingle(f.geMean) + ',' + formatSingle(f.inGaAsMean) + ',' +
                        formatSingle(f.minimum) + ',' + formatSingle(f.maximum) + ',' +
                        std::to_string(static_cast<int>(f.overflows)) + '\n';
            }
            // Once a write has failed, later writes are skipped by short-circuit but the scan
            // still runs to the end; the failure is reported afterwards.
            written = written && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
            text.clear();
        });
    if (outcome.end == ScanEnd::Failed) {
        io.err << "velmarine-cli summary: cannot read " << path << ": " << outcome.error << '\n';
        return kFailed;
    }
    // Writes the header line when no block arrived. After any block the buffer is already empty,
    // so this writes nothing.
    written = written && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    if (!written || std::fflush(file.get()) != 0) {
        io.err << "velmarine-cli summary: cannot write " << *output << ": " << std::strerror(errno) << '\n';
        return kFailed;
    }
    return kSuccess;
}

int runOverview(Args& args, Io& io)
{
    const auto output = args.option("-o");
    const auto size = args.option("--size");
    args.expect(1, 1);
    if (!output) {
        throw UsageError("-o FILE.png|.svg is required");
    }
    // The extension is checked before the database is opened, so a wrong output name is a usage
    // error without the database being touched.
    const std::string extension = lowerExtension(*output);
    if (extension != ".png" && extension != ".svg") {
        throw UsageError("the output must end in .png or .svg: " + *output);
    }
    const QSize pixels = size ? parseSize(*size) : kDefaultOverviewSize;
    const std::string& path = args.positional()[0];
    DatabaseReader reader(io.prompt);
    if (!reader.open(path)) {
        return openFailed(io, "overview", path, reader);
    }
    // The whole scan goes into the overview before anything is drawn, and the GUI application is
    // made only once the scan has succeeded.
    DatabaseOverview overview(reader.datasetCount());
    const ScanOutcome outcome = scanFigures(path, reader.dataOffset(), reader.datasetCount(),
                                            [&](const ScannedBlock& block) { overview.add(block); });
    if (outcome.end == ScanEnd::Failed) {
        io.err << "velmarine-cli overview: cannot read " << path << ": " << outcome.error << '\n';
        return kFailed;
    }
    const auto app = makeGuiApplication();
    ui::OverviewLook look;
    // Covers every dataset from 1 to the count. An empty database still gets the range 1 to 1.
    look.range = {1, std::max(1, overview.datasetCount())};
    const QString file = QString::fromStdString(*output);
    const QRect area(QPoint(0, 0), pixels);
    bool written = true;
    if (extension == ".png") {
        QImage image(pixels, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            ui::drawOverview(painter, area, overview, look);
        }
        written = image.save(file, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setSize(pixels);
        svg.setViewBox(area);
        svg.setTitle("Database overview of " + QString::fromStdString(path));
        QPainter painter;
        written = painter.begin(&svg);
        if (written) {
            ui::drawOverview(painter, area, overview, look);
            written = painter.end();
        }
        // A painter that ends without error is not taken as enough: the SVG file must also exist
        // on disk.
        written = written && std::filesystem::exists(*output);
    }
    if (!written) {
        io.err << "velmarine-cli overview: cannot write " << *output << '\n';
        return kFailed;
    }
    return kSuccess;
}

}  // namespace velmarine::cli
