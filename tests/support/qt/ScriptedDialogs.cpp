/*
 * Answers the scripted dialogs from their queues: each showing is recorded, then the front answer
 * is popped. An empty queue fails the test and cancels, and a null answer cancels.
 */
#include "ScriptedDialogs.h"

#include <QFileInfo>
#include <QPrinter>

#include <gtest/gtest.h>

namespace velmarine::test {

std::optional<ui::FileChoice> ScriptedFileDialog::choose(const ui::FileDialogRequest& request)
{
    requests.push_back(request);
    if (answers_.empty()) {
        ADD_FAILURE() << "file dialog shown with no answer scripted: " << request.title.toStdString();
        return std::nullopt;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.path.isNull()) {
        return std::nullopt;
    }
    return ui::FileChoice{answer.path, QFileInfo(answer.path).fileName(), answer.filter};
}

bool ScriptedPrintDialog::choose(QPrinter& printer, QWidget* /*parent*/)
{
    ++shown;
    // Recorded before any answer, so the offer shows what the printer held from earlier prints;
    // the file name counts only when it already prints to PDF.
    offered.push_back({printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString(),
                       printer.pageLayout().orientation()});
    if (answers_.empty()) {
        ADD_FAILURE() << "print dialog shown with no answer scripted";
        return false;
    }
    const QString answer = answers_.front();
    answers_.pop_front();
    if (answer.isNull()) {
        return false;
    }
    setUpPdf(printer, answer);
    // Set after setUpPdf and left on the printer, so a later showing offers landscape.
    if (landscape) {
        printer.setPageOrientation(QPageLayout::Landscape);
    }
    return true;
}

void setUpPdf(QPrinter& printer, const QString& path, const QString& title)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Velmarine"));
}

}  // namespace velmarine::test
