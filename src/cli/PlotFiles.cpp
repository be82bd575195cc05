/*
 * Turns database rows into runs and draws them into files. runFromDataset reads one row through
 * Database::read, fills a new Run and gives it its id and default view. writeVectorFile draws one
 * run to SVG directly; for PDF it first draws into the shared plot box and then prints the page.
 * plotOverlay reads every dataset before drawing anything, then draws them all once through an
 * Overlay.
 */
#include "cli/PlotFiles.h"

#include "database/Database.h"
#include "model/Run.h"
#include "model/RunList.h"
#include "plot/DefaultView.h"
#include "plot/Overlay.h"
#include "plot/PlotStyle.h"
#include "plot/PrintedPage.h"
#include "plot/RunDrawing.h"
#include "ui/ImageSurface.h"
#include "ui/PdfSurface.h"
#include "ui/SvgSurface.h"

#include <ostream>

namespace velmarine::cli {

std::unique_ptr<Run> runFromDataset(Database& database, int n, std::int32_t runNumber, float yScal, Io& io,
                                    std::string_view command)
{
    const auto row = database.read(n);
    auto run = std::make_unique<Run>();
    // takeRow runs only when the read gave a row, and both failures print the same message, so the
    // caller cannot tell them apart.
    if (!row || !run->takeRow(*row)) {
        io.err << "velmarine-cli " << command << ": dataset " << n << " could not be read\n";
        return nullptr;
    }
    // The id combines this command's run number with the dataset's own identifier.
    run->setId(RunList::makeRunId(runNumber, row->id));
    run->datasetId = row->id;
    run->number = runNumber;
    // The view is reset only once the row is in the run, with yScal passed as the margin.
    resetView(*run, yScal);
    return run;
}

void useBoxFont(PlotSurface& box)
{
    box.setFont(kPlotFontName, kPlotFontSize, kPlotFontBold);
}

std::string writeVectorFile(Run& run, Format format, const std::string& file, QSize pixels, FileDrawing& drawing,
                            std::optional<ui::ImageSurface>& box)
{
    const QString qfile = QString::fromStdString(file);
    bool written = true;
    QString error;
    if (format == Format::Svg) {
        ui::SvgSurface svg(qfile, pixels, kScreenDpi, QString::fromStdString(run.id()));
        useBoxFont(svg);
        // Drawing is skipped when the surface is not usable, but finish still runs, and its result
        // and errorString decide the message.
        if (svg.ok()) {
            drawAsWindow(run, svg, drawing.text, drawing.noiseBand);
        }
        written = svg.finish();
        error = svg.errorString();
    } else {
        // Printed from its window: the window's layout gives the tick spacing the page uses.
        if (!box) {
            // The box takes the pixels of the first call only; later PDF calls reuse it whatever
            // size they pass.
            box.emplace(pixels, kScreenDpi);
            useBoxFont(*box);
        }
        drawAsWindow(run, *box, drawing.text, drawing.noiseBand);
        ui::PdfSurface page(qfile, QString::fromStdString(run.id()));
        // printPage runs only when the page surface is active, and every PDF failure gets the
        // fixed message below.
        written = page.isActive() && printPage(run, drawing.text, drawing.noiseBand, page);
        error = QStringLiteral("cannot write the PDF file");
    }
    if (!written) {
        // The message ends in its own newline, so the caller can print it unchanged.
        return "velmarine-cli plot: cannot write " + file + ": " + error.toStdString() + '\n';
    }
    return {};
}

int plotOverlay(Database& database, FileDrawing& drawing, const std::vector<int>& datasets, const std::string& file,
                Format format, QSize pixels, const std::optional<std::array<double, 4>>& corners, float offsetStep,
                Io& io)
{
    std::vector<std::unique_ptr<Run>> runs;
    for (std::size_t i = 0; i < datasets.size(); ++i) {
        auto run = runFromDataset(database, datasets[i], static_cast<std::int32_t>(i + 1), kDefaultMargin, io, "plot");
        // The first unreadable dataset stops the overlay before anything is drawn; runFromDataset
        // has already written its message to io.err.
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
    // The Overlay gets plain pointers; the runs it points to are owned by `runs`, which lives
    // until this function returns.
    Overlay overlay(shown);
    overlay.setOffsetStep(offsetStep);
    overlay.resetView(kDefaultMargin);
    if (corners) {
        // The corners are narrowed to float here, while the single-run path in runPlot hands them
        // to the run's window as doubles.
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
        // PNG and PDF both draw into an image box first: PNG saves that image, and PDF prints the
        // overlay page after it.
        ui::ImageSurface box(pixels, kScreenDpi);
        useBoxFont(box);
        box.clear();
        drawOverlay(box, overlay, drawing.text, true, look);
        if (format == Format::Png) {
            written = box.save(qfile, &error);
        } else {
            ui::PdfSurface page(qfile, title);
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

}  // namespace velmarine::cli
