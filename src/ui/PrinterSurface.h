#pragma once

// A plot surface on a printer page: a real printer or a PDF file, as the QPrinter is set up. Painting starts
// when the surface is made; finish() ends the document, which sends the page (or writes the file).

#include "ui/PainterSurface.h"

#include <QString>

#include <string>

class QPrinter;

namespace velmarine::ui {

class PrinterSurface final : public PainterSurface {
public:
    // The printer must outlive the surface.
    explicit PrinterSurface(QPrinter& printer);
    // A page never ended is abandoned (the job is aborted), not sent half drawn.
    ~PrinterSurface() override;

    // Ends the document; false when the page could not be sent or written.
    bool finish() override;

protected:
    // Paper is white already, and the page cannot be taken back.
    void clearDevice() override {}

private:
    QPrinter& printer_;
    bool ended_ = false;
};

// The message for a page that did not come out of a printer: named, or "the printer" when it has no name.
std::string cannotPrintText(const QString& printerName);

}  // namespace velmarine::ui
