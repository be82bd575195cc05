#include "ui/PlotExport.h"

#include "model/SpecData.h"
#include "plot/PlotPipeline.h"
#include "ui/FileDialog.h"
#include "ui/FileReplacement.h"
#include "ui/ImageSurface.h"
#include "ui/PlotBoxWidget.h"
#include "ui/PrinterSurface.h"
#include "ui/SvgSurface.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace velmarine::ui {

namespace {

void useBoxFont(PlotSurface& surface)
{
    surface.setFont(PlotBoxWidget::kFontName, PlotBoxWidget::kFontSize, PlotBoxWidget::kFontBold);
}

// The run draws itself as in its window: the surface gets the recorded scale of the box, whose twips it has.
bool drawAsShown(SpecData& run, PlotApplication& app, PlotSurface& surface)
{
    useBoxFont(surface);
    surface.Cls();
    return PlotData(run, app, true, false, &surface);
}

QString savePdf(SpecData& run, PlotApplication& app, const ImageSurface& box, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(printer, path, QString::fromStdString(run.ID()));
    // A page exactly the size of the box, with no margins, keeps the box's twips.
    const QSizeF inches(box.pixelSize().width() / box.dpi(), box.pixelSize().height() / box.dpi());
    printer.setPageLayout(QPageLayout(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    PrinterSurface page(printer);
    if (!page.isActive() || !drawAsShown(run, app, page) || !page.EndDoc() || !pdfComplete(path)) {
        return QStringLiteral("the PDF file could not be written");
    }
    return {};
}

}  // namespace

std::optional<PlotFileFormat> plotFileFormat(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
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
    if (!QFileInfo(chosen).suffix().isEmpty()) {
        return chosen;  // a known extension wins over the filter; saving refuses any other
    }
    QString suffix = filterSuffix(selectedFilter).toLower();
    if (!plotFileFormat(QStringLiteral("plot.") + suffix)) {
        suffix = QStringLiteral("png");
    }
    return chosen.endsWith(QLatin1Char('.')) ? chosen + suffix : chosen + QLatin1Char('.') + suffix;
}

namespace {

QString safeFileStem(const QString& runId)
{
    QString name = runId.trimmed();
    for (QChar& c : name) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20) {
            c = QLatin1Char('_');
        }
    }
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

QString saveShownPlot(SpecData& run, PlotApplication& app, const ImageSurface& box, const QString& path)
{
    const auto format = plotFileFormat(path);
    if (!format) {
        return QStringLiteral("the file name must end in .png, .svg or .pdf");
    }
    FileReplacement file(path);
    if (!file.problem().isEmpty()) {
        return file.problem();
    }
    QString problem;
    switch (*format) {
    case PlotFileFormat::Png:
        if (!box.save(file.writePath(), &problem) && problem.isEmpty()) {
            problem = QStringLiteral("the image could not be written");
        }
        break;
    case PlotFileFormat::Svg: {
        SvgSurface svg(file.writePath(), box.pixelSize(), box.dpi(), QString::fromStdString(run.ID()));
        if (svg.ok()) {
            drawAsShown(run, app, svg);
        }
        svg.EndDoc();
        problem = svg.errorString();
        break;
    }
    case PlotFileFormat::Pdf: problem = savePdf(run, app, box, file.writePath()); break;
    }
    return problem.isEmpty() ? file.commit() : problem;
}

}  // namespace velmarine::ui
