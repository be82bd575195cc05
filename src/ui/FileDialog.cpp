/*
 * Builds a modal QFileDialog from a request, runs it, and returns the first selected file with its
 * bare name and the filter entry in force.
 */
#include "ui/FileDialog.h"

#include "ui/FileFilter.h"

#include <QFileDialog>
#include <QFileInfo>

namespace velmarine::ui {

std::optional<FileChoice> QtFileDialog::choose(const FileDialogRequest& request)
{
    QFileDialog dialog(parent_, request.title);
    dialog.setNameFilter(request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The default suffix follows the filter: it is set for the initial filter and reset whenever
    // the user picks another, so "SVG drawing (*.svg)" makes "plot" become "plot.svg".
    if (request.save && request.suffixFromFilter) {
        dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString& filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    }
    if (request.initialPath.endsWith(QLatin1Char('/'))) {
        dialog.setDirectory(request.initialPath);  // a folder to start in, no file proposed
    } else if (!request.initialPath.isEmpty()) {
        dialog.selectFile(request.initialPath);
    }
    // A cancelled dialog, or one accepted with no file, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    return FileChoice{path, QFileInfo(path).fileName(), dialog.selectedNameFilter()};
}

}  // namespace velmarine::ui
