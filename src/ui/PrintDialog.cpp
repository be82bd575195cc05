/*
 * Shows Qt's modal print dialog bound to the caller's printer, so the choices the user accepts are
 * left in that printer.
 */
#include "ui/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace velmarine::ui {

bool QtPrintDialog::choose(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    // One page: no range, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Any other result, such as closing the dialog, counts as cancelled.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace velmarine::ui
