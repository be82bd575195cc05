#pragma once

// Printing a plot through the print dialog, for every window that prints one: the program's one printer setup
// (printer, paper, orientation and PDF folder chosen at the last print are offered again at the next one, from
// any window), the refusal of targets that must never be written over, and the PDF written beside its target.

#include "ui/FileReplacement.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace velmarine {
class PlotSurface;
class Prompt;
}  // namespace velmarine

namespace velmarine::ui {

class PrintDialog;

// One page to print.
struct PrintRequest {
    QWidget* parent = nullptr;  // the dialog's and the messages' window
    QString docName;            // the document's name in the print queue
    QString pdfFileName;        // the file a PDF printer proposes, in the folder of the last one
    // Draws the page on the printer surface and ends the document (false when the page could not be sent).
    std::function<bool(PlotSurface&)> page;
};

class PrintJob {
public:
    // `dialog` nullptr for Qt's own; `protectedFiles` may be empty (nothing protected).
    PrintJob(PrintDialog* dialog, std::function<std::vector<ProtectedFile>()> protectedFiles);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Shows the print dialog and prints. Cancelling prints nothing and says nothing; a protected target is
    // refused (choose again or give up). A PDF file is written beside the chosen one and replaces it only when
    // complete, so a failed print leaves an existing file as it was. Failures are told on `prompt`, with the
    // system's reason where there is one: a page that silently never comes out looks like a page that did.
    void print(const PrintRequest& request, Prompt& prompt);

    // The refusal box for a protected target: true when the user asks to choose again, nullopt when the
    // target is not protected.
    std::optional<bool> refuse(const QString& target, Prompt& prompt) const;

private:
    PrintDialog& dialog();

    PrintDialog* dialog_;
    std::function<std::vector<ProtectedFile>()> protectedFiles_;
    std::unique_ptr<PrintDialog> qtDialog_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace velmarine::ui
