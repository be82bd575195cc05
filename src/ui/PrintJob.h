#pragma once

// Printing a plot through the print dialog, for every window that prints one.

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace velmarine {
class PlotSurface;
}

namespace velmarine::ui {

class PrintDialog;

// Shows the print dialog and prints: `print` draws the page on the printer surface and ends the document (false
// when the page could not be sent). Cancelling prints nothing and says nothing. A PDF file chosen in the dialog
// is written beside the chosen one and replaces it only when complete, so a failed print leaves an existing file
// as it was. The message to show when printing failed (with the system's reason where there is one: a page that
// silently never comes out looks like a page that did), else empty.
std::string printThroughDialog(PrintDialog& dialog, QWidget* parent, const QString& docName,
                               const std::function<bool(PlotSurface&)>& print);

}  // namespace velmarine::ui
