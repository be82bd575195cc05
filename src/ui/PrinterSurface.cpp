#include "ui/PrinterSurface.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>

namespace velmarine::ui {

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer)
{
    const QSizeF inner = printer.pageRect(QPrinter::DevicePixel).size();
    const QSizeF outer = printer.paperRect(QPrinter::DevicePixel).size();
    const double dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    // A hairline on paper; grid dots about as long as a screen pixel.
    ended_ = !begin(&printer, inner, outer, dpiX, dpiY, LineLook{false, dpiX / 96.0});
}

PrinterSurface::~PrinterSurface()
{
    if (!ended_) {
        printer_.abort();
    }
}

bool PrinterSurface::finish()
{
    if (ended_) {
        return false;
    }
    ended_ = true;
    return end();
}

void setUpPdf(QPrinter& printer, const QString& path, const QString& title)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Velmarine"));
}

std::string cannotPrintText(const QString& printerName)
{
    return "Cannot print on " + (printerName.isEmpty() ? std::string("the printer") : printerName.toStdString()) + ".";
}

bool pdfComplete(const QString& path)
{
    if (const QFileInfo info(path); info.exists() && !info.isFile()) {
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const qint64 tail = std::min<qint64>(file.size(), 64);
    return file.seek(file.size() - tail) && file.read(tail).trimmed().endsWith("%%EOF");
}

}  // namespace velmarine::ui
