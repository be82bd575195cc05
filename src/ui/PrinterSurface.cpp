/*
 * Puts a plot surface on a QPrinter page: painting begins in the constructor, sized in device
 * pixels, and the destructor aborts any job not ended by finish() or by a failed begin.
 */
#include "ui/PrinterSurface.h"

#include <QPrinter>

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
    // A second call, or one after a failed begin, returns false without calling end() again.
    if (ended_) {
        return false;
    }
    ended_ = true;
    return end();
}

std::string cannotPrintText(const QString& printerName)
{
    return "Cannot print on " + (printerName.isEmpty() ? std::string("the printer") : printerName.toStdString()) + ".";
}

}  // namespace velmarine::ui
