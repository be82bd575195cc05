#include "ui/PrintJob.h"

#include "core/Prompt.h"
#include "ui/FileReplacement.h"
#include "ui/PrintDialog.h"
#include "ui/PrinterSurface.h"

#include <QPrinter>

#include <optional>

namespace velmarine::ui {

std::string printThroughDialog(PrintDialog& dialog, QWidget* parent, const QString& docName,
                               const std::function<bool(PlotSurface&)>& print)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(docName);
    printer.setCreator(QString::fromUtf8(kProgramName.data(), static_cast<qsizetype>(kProgramName.size())));
    if (!dialog.choose(printer, parent)) {
        return {};  // cancelled: nothing printed, nothing said
    }

    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QString file = printer.outputFileName();
    auto cannotWrite = [&](const QString& problem) {
        return "Cannot write file " + file.toStdString() + ":\n" + problem.toStdString() + ".";
    };
    std::optional<FileReplacement> target;
    if (toFile) {
        target.emplace(file);
        if (!target->problem().isEmpty()) {
            return cannotWrite(target->problem());
        }
        printer.setOutputFileName(target->writePath());
    }
    std::string failure = toFile ? "Cannot write file " + file.toStdString() + "."
                                 : "Cannot print on " + printer.printerName().toStdString() + ".";
    {
        PrinterSurface page(printer);
        if (!page.isActive() || !print(page)) {
            return failure;
        }
    }
    if (target) {
        if (!pdfComplete(target->writePath())) {
            return failure;
        }
        if (const QString problem = target->commit(); !problem.isEmpty()) {
            return cannotWrite(problem);
        }
    }
    return {};
}

}  // namespace velmarine::ui
