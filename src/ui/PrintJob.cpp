#include "ui/PrintJob.h"

#include "core/Prompt.h"
#include "ui/PdfSurface.h"
#include "ui/PrintDialog.h"
#include "ui/PrinterSurface.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>

namespace velmarine::ui {

namespace {

// The choices of a print dialog, from the program's printer setup onto the printer of one job.
void copyPrinterSetup(const QPrinter& from, QPrinter& to)
{
    to.setDocName(from.docName());
    to.setCreator(from.creator());
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    } else {
        to.setPrinterName(from.printerName());
    }
    to.setPageLayout(from.pageLayout());
    to.setFullPage(from.fullPage());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
}

void reportCannotWrite(Prompt& prompt, const QString& path, const QString& reason)
{
    prompt.show(cannotWriteText(path, reason), Buttons::Ok, Icon::Critical);
}

}  // namespace

PrintJob::PrintJob(PrintDialog* dialog, std::function<std::vector<ProtectedFile>()> protectedFiles)
    : dialog_(dialog), protectedFiles_(std::move(protectedFiles))
{
}

PrintJob::~PrintJob() = default;

PrintDialog& PrintJob::dialog()
{
    if (dialog_ != nullptr) {
        return *dialog_;
    }
    if (!qtDialog_) {
        qtDialog_ = std::make_unique<QtPrintDialog>();
    }
    return *qtDialog_;
}

std::optional<bool> PrintJob::refuse(const QString& target, Prompt& prompt) const
{
    const auto refusal = protectedFiles_ ? refusalToOverwrite(protectedFiles_(), target) : std::nullopt;
    if (!refusal) {
        return std::nullopt;
    }
    return prompt.ask({*refusal, Buttons::RetryCancel, Icon::Critical}) == Answer::Retry;
}

void PrintJob::print(const PrintRequest& request, Prompt& prompt)
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    QPrinter& printer = *printer_;
    printer.setDocName(request.docName);
    printer.setCreator(QString::fromUtf8(kProgramName.data(), static_cast<qsizetype>(kProgramName.size())));
    QString file;
    for (;;) {
        // A PDF file is proposed in the folder of the last one.
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            const QString last = printer.outputFileName();
            const QString folder = last.isEmpty() ? QDir::currentPath() : QFileInfo(last).absolutePath();
            printer.setOutputFileName(QDir(folder).filePath(request.pdfFileName));
        }
        if (!dialog().choose(printer, request.parent)) {
            return;  // cancelled: nothing printed, nothing said
        }
        file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
        const auto again = file.isEmpty() ? std::nullopt : refuse(file, prompt);
        if (!again) {
            break;
        }
        if (!*again) {
            return;
        }
    }

    // The page goes to a printer of its own made from the setup: a job that failed leaves its printer in a
    // state no later job should start from.
    QPrinter job(QPrinter::HighResolution);
    copyPrinterSetup(printer, job);

    // The setup keeps the chosen name for the next print; the job writes beside it.
    const bool toFile = !file.isEmpty();
    std::optional<FileReplacement> target;
    if (toFile) {
        target.emplace(file);
        if (!target->problem().isEmpty()) {
            reportCannotWrite(prompt, file, target->problem());
            return;
        }
        job.setOutputFileName(target->writePath());
    }
    bool printed = false;
    {
        PrinterSurface page(job);
        printed = page.isActive() && request.page(page);
    }
    if (!printed || (target && !pdfComplete(target->writePath()))) {
        if (toFile) {
            reportCannotWrite(prompt, file, QString());
        } else {
            prompt.show(cannotPrintText(printer.printerName()), Buttons::Ok, Icon::Critical);
        }
        return;
    }
    if (target) {
        if (const QString problem = target->commit(); !problem.isEmpty()) {
            reportCannotWrite(prompt, file, problem);
        }
    }
}

}  // namespace velmarine::ui
