#pragma once

// A plot surface on the one page of a PDF file, written by Qt's PDF writer: no printer and no widgets, so the
// command line can write PDF files too. Painting starts when the surface is made; finish() ends the page and
// writes the file.

#include "ui/PainterSurface.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QString>

namespace velmarine::ui {

// The page a PDF printer starts with: A4 upright, 10-point margins, 1200 dots per inch.
QPageLayout pdfPrinterPageLayout();
inline constexpr int kPdfPrinterDpi = 1200;

class PdfSurface final : public PainterSurface {
public:
    // A page of `layout` in the file at `path`, named `title`, at the PDF printer's resolution. The origin is
    // the corner of the layout's margins, as on a printer's page.
    PdfSurface(const QString& path, const QString& title, const QPageLayout& layout = pdfPrinterPageLayout());
    // Ends the page if finish() was not called.
    ~PdfSurface() override;

    // Ends the page and writes the file; false when it could not be written.
    bool finish() override;

protected:
    // Paper is white already.
    void clearDevice() override {}

private:
    QPdfWriter writer_;
    bool ended_ = false;
};

// Whether the PDF file at `path` was written to its end (its end-of-file marker): Qt's PDF writer does not
// report failed writes, such as a full disk. True for a device, which keeps nothing to check.
bool pdfComplete(const QString& path);

}  // namespace velmarine::ui
