#pragma once

// The print dialog a plot window shows before printing: an interface so that tests can script the user's
// choice (a PDF file, or cancel), and its Qt implementation.

class QPrinter;
class QWidget;

namespace velmarine::ui {

class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Lets the user choose and set up the printer (a real printer, or a PDF file). False when cancelled:
    // nothing is to be printed.
    virtual bool choose(QPrinter& printer, QWidget* parent) = 0;
};

// Qt's print dialog, with "print to PDF file" among its printers.
class QtPrintDialog final : public PrintDialog {
public:
    bool choose(QPrinter& printer, QWidget* parent) override;
};

}  // namespace velmarine::ui
