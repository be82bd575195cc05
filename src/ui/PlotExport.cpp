/*
 * Picks an export format from a file name's extension, and completes a name chosen without one
 * from the dialog's filter. It proposes file names built from a run's identifier. To save the
 * shown plot, it redraws the run onto a surface from saveDrawing, sized like the box.
 */
#include "ui/PlotExport.h"

#include "model/Run.h"
#include "plot/RunDrawing.h"
#include "ui/DrawingExport.h"
#include "ui/FileFilter.h"
#include "ui/ImageSurface.h"

#include <QFileInfo>

namespace velmarine::ui {

std::optional<PlotFileFormat> plotFileFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lowercased first, so "Plot.PNG" counts as PNG.
    if (suffix == QLatin1String("png")) {
        return PlotFileFormat::Png;
    }
    if (suffix == QLatin1String("svg")) {
        return PlotFileFormat::Svg;
    }
    if (suffix == QLatin1String("pdf")) {
        return PlotFileFormat::Pdf;
    }
    return std::nullopt;
}

QString plotSavePath(const QString& chosen, const QString& selectedFilter)
{
    // Any suffix counts here: "run.v2" is returned unchanged, and saving later refuses it.
    if (!QFileInfo(chosen).suffix().isEmpty()) {
        return chosen;  // a known extension wins over the filter; saving refuses any other
    }
    QString suffix = filterSuffix(selectedFilter).toLower();
    // Testing the suffix on a made-up name sends an empty or unknown filter suffix to "png".
    if (!plotFileFormat(QStringLiteral("plot.") + suffix)) {
        suffix = QStringLiteral("png");
    }
    // "plot." becomes "plot.png" rather than "plot..png"; "plot" becomes "plot.png" too.
    return chosen.endsWith(QLatin1Char('.')) ? chosen + suffix : chosen + QLatin1Char('.') + suffix;
}

namespace {

QString safeFileStem(const QString& runId)
{
    QString name = runId.trimmed();
    for (QChar& c : name) {
        // Characters Windows refuses in names, and control characters, become underscores: "A/B:1"
        // gives "A_B_1".
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) {
            c = QLatin1Char('_');
        }
    }
    // Only an identifier that trims to nothing becomes "plot". One made wholly of refused
    // characters stays as underscores.
    if (name.isEmpty()) {
        name = QStringLiteral("plot");
    }
    return name;
}

}  // namespace

QString proposedPlotFileName(const QString& runId)
{
    return safeFileStem(runId) + QStringLiteral(".png");
}

QString proposedPdfFileName(const QString& runId)
{
    return safeFileStem(runId) + QStringLiteral(".pdf");
}

QString proposedCsvFileName(const QString& runId)
{
    return safeFileStem(runId) + QStringLiteral(".csv");
}

QString saveShownPlot(const Run& run, TextPrinter& text, bool noiseBand, const ImageSurface& box, const QString& path)
{
    // The run as in its window: the surface gets the recorded scale of the box, whose twips it has.
    return saveDrawing(box, path, QString::fromStdString(run.id()), [&run, &text, noiseBand](PlotSurface& surface) {
        drawShownRun(run, surface, text, noiseBand);
        return true;
    });
}

}  // namespace velmarine::ui
