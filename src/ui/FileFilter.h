#pragma once

// The filter strings of Qt's file dialogs ("Description (*.ext);;..."), read without a dialog: the save flows
// and the dialog itself take a file's extension from the filter entry the user chose.

#include <QString>

namespace velmarine::ui {

// The extension of the first pattern of a filter entry: "svg" for "SVG drawing (*.svg)"; empty for none.
QString filterSuffix(const QString& filterEntry);

}  // namespace velmarine::ui
