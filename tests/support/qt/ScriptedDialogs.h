#pragma once

// The file and print dialogs of the windows, answered from a queue as the user would answer them, with what
// each showing offered kept for the test to check.

#include "ui/FileDialog.h"
#include "ui/PrintDialog.h"

#include <QPageLayout>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace velmarine::test {

// A file (with the filter chosen beside it, none told unless given), or cancel.
class ScriptedFileDialog final : public ui::FileDialog {
public:
    std::optional<ui::FileChoice> choose(const ui::FileDialogRequest& request) override;
    void queue(const QString& path, const QString& filter = {}) { answers_.push_back({path, filter}); }
    void queueCancel() { answers_.push_back({}); }
    std::vector<ui::FileDialogRequest> requests;  // every showing, in order

private:
    struct Answer {
        QString path;  // a null path cancels
        QString filter;
    };
    std::deque<Answer> answers_;
};

// Print to a PDF file, or cancel.
class ScriptedPrintDialog final : public ui::PrintDialog {
public:
    bool choose(QPrinter& printer, QWidget* parent) override;
    void queuePdf(const QString& path) { answers_.push_back(path); }
    void queueCancel() { answers_.push_back(QString()); }
    int shown = 0;
    // What the dialog offered each time it was shown: the PDF file proposed (empty for a printer) and the
    // page's orientation.
    struct Offer {
        QString pdf;
        QPageLayout::Orientation orientation;
    };
    std::vector<Offer> offered;
    // The user turns the page to landscape in the dialog.
    bool landscape = false;

private:
    std::deque<QString> answers_;  // a null text cancels
};

// Sets a printer up to write one PDF file at `path`, as a print dialog does when the user prints to a file.
void setUpPdf(QPrinter& printer, const QString& path, const QString& title = {});

}  // namespace velmarine::test
