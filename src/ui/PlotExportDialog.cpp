/*
 * Asks for a target through the save dialog until a path is accepted or the user cancels, then
 * writes it with the caller's save function and reports any failure. The plot variant fills the
 * request with the plot title, the three formats and the proposed name, and completes the chosen
 * name through plotSavePath.
 */
#include "ui/PlotExportDialog.h"

#include "core/Prompt.h"
#include "ui/FileDialog.h"
#include "ui/FileReplacement.h"
#include "ui/PlotExport.h"

namespace velmarine::ui {

void saveThroughDialog(FileDialog& dialog, const FileDialogRequest& request,
                       const std::function<QString(const FileChoice&)>& pathOf,
                       const std::function<std::optional<bool>(const QString&)>& refuse, Prompt& prompt,
                       const std::function<QString(const QString&)>& save)
{
    QString path;
    for (;;) {
        // Each round shows the dialog again. refuse gives nullopt to accept the path, true to ask
        // again, and false to give up without saving.
        const auto choice = dialog.choose(request);
        if (!choice) {
            return;
        }
        path = pathOf(*choice);
        const auto again = refuse(path);
        if (!again) {
            break;
        }
        if (!*again) {
            return;
        }
    }
    // save runs once, after the loop. Its non-empty reason is shown with the path in a critical
    // message.
    if (const QString problem = save(path); !problem.isEmpty()) {
        prompt.show(cannotWriteText(path, problem), Buttons::Ok, Icon::Critical);
    }
}

void savePlotThroughDialog(FileDialog& dialog, const QString& proposedName,
                           const std::function<std::optional<bool>(const QString&)>& refuse, Prompt& prompt,
                           const std::function<QString(const QString&)>& save)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Plot As");
    request.filter = QString::fromLatin1(kPlotFileFilter);
    request.initialPath = proposedName;
    request.save = true;
    // The dialog may add the filter's suffix too. plotSavePath still completes a name that comes
    // back without one.
    request.suffixFromFilter = true;
    request.kind = FileKind::Export;
    saveThroughDialog(
        dialog, request, [](const FileChoice& choice) { return plotSavePath(choice.fullPath, choice.selectedFilter); },
        refuse, prompt, save);
}

}  // namespace velmarine::ui
