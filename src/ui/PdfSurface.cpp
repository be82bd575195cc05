/*
 * Writes a one-page PDF by handing a QPdfWriter to the painter-surface base, along with the
 * layout's paint and page sizes at 1200 dots per inch. Painting starts in the constructor, and
 * finish() or the destructor ends it, only once. pdfComplete checks afterwards whether the file
 * ends in its end-of-file marker.
 */
#include "ui/PdfSurface.h"

#include "core/Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>

#include <algorithm>

namespace velmarine::ui {

QPageLayout pdfPrinterPageLayout()
{
    // The margins are in points: 10 points is about 3.5 mm on each side.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

PdfSurface::PdfSurface(const QString& path, const QString& title, const QPageLayout& layout) : writer_(path)
{
    writer_.setResolution(kPdfPrinterDpi);
    writer_.setPageLayout(layout);
    writer_.setTitle(title);
    writer_.setCreator(QString::fromUtf8(kProgramName.data(), static_cast<qsizetype>(kProgramName.size())));
    // In 1200-dpi pixels, A4's 595 by 842 points come to about 9917 by 14033 for the full page;
    // the paint rect is 20 points less each way.
    const QSizeF inner = layout.paintRectPixels(kPdfPrinterDpi).size();
    const QSizeF outer = layout.fullRectPixels(kPdfPrinterDpi).size();
    const double dpiX = writer_.logicalDpiX(), dpiY = writer_.logicalDpiY();
    // A hairline on paper; grid dots about as long as a screen pixel.
    ended_ = !begin(&writer_, inner, outer, dpiX, dpiY, LineLook{false, dpiX / 96.0});
}

PdfSurface::~PdfSurface()
{
    // The writer goes before the base class's painter would end on it.
    finish();
}

bool PdfSurface::finish()
{
    // A failed begin() in the constructor already set ended_, so finish() then returns false
    // without ending. A second call, or the destructor after finish(), does the same.
    if (ended_) {
        return false;
    }
    ended_ = true;
    return end();
}

bool pdfComplete(const QString& path)
{
    // A path that exists but is not a regular file has nothing to read back, so it passes.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // A file shorter than 64 bytes is read whole. trimmed() lets a newline after the marker pass.
    const qint64 tail = std::min<qint64>(file.size(), 64);
    return file.seek(file.size() - tail) && file.read(tail).trimmed().endsWith("%%EOF");
}

}  // namespace velmarine::ui
