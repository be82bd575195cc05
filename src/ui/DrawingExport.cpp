/*
 * Writes a plot box to PNG, SVG or PDF, choosing the format by the path's extension. Output first
 * goes to the FileReplacement's write path, usually a temporary file beside the target. PNG is
 * saved straight from the box's image. SVG and PDF run the draw callback again through drawAsShown
 * on a new surface of the box's size. The target is replaced by commit only when no problem was
 * found; otherwise the uncommitted FileReplacement leaves the target as it was.
 */
#include "ui/DrawingExport.h"

#include "plot/PlotStyle.h"
#include "ui/FileReplacement.h"
#include "ui/ImageSurface.h"
#include "ui/PdfSurface.h"
#include "ui/PlotExport.h"
#include "ui/SvgSurface.h"

#include <QPageLayout>
#include <QPageSize>

namespace velmarine::ui {

namespace {

bool drawAsShown(PlotSurface& surface, const std::function<bool(PlotSurface&)>& draw)
{
    // The plot font is set and the surface cleared before drawing, so each surface starts from the
    // same state; the callback's result is returned.
    surface.setFont(kPlotFontName, kPlotFontSize, kPlotFontBold);
    surface.clear();
    return draw(surface);
}

QString writePdf(const ImageSurface& box, const QString& path, const QString& title,
                 const std::function<bool(PlotSurface&)>& draw)
{
    // A page the size of the box (to Qt's whole points), with no margins, keeps the box's twips.
    const QSizeF inches(box.pixelSize().width() / box.dpi(), box.pixelSize().height() / box.dpi());
    PdfSurface page(path, title,
                    QPageLayout(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF()));
    // Short-circuit order matters: a page that never opened is not drawn on, and pdfComplete
    // checks the file only after finish has closed it.
    if (!page.isActive() || !drawAsShown(page, draw) || !page.finish() || !pdfComplete(path)) {
        return QStringLiteral("the PDF file could not be written");
    }
    return {};
}

}  // namespace

QString saveDrawing(const ImageSurface& box, const QString& path, const QString& title,
                    const std::function<bool(PlotSurface&)>& draw)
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
        // save may fill problem with its own reason; the generic text is used only when it fails
        // without one.
        if (!box.save(file.writePath(), &problem) && problem.isEmpty()) {
            problem = QStringLiteral("the image could not be written");
        }
        break;
    case PlotFileFormat::Svg: {
        SvgSurface svg(file.writePath(), box.pixelSize(), box.dpi(), title);
        if (svg.ok()) {
            drawAsShown(svg, draw);
        }
        // finish runs even when the surface is not ok, so its error string reports the failure
        // either way.
        svg.finish();
        problem = svg.errorString();
        break;
    }
    case PlotFileFormat::Pdf: problem = writePdf(box, file.writePath(), title, draw); break;
    }
    // commit can still fail (for example, when the rename is refused) and then returns its own
    // reason.
    return problem.isEmpty() ? file.commit() : problem;
}

}  // namespace velmarine::ui
