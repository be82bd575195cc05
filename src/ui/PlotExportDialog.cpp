#include "ui/PlotExportDialog.h"

#include "core/Prompt.h"
#include "ui/FileDialog.h"
#include "ui/FileReplacement.h"
#include "ui/PlotExport.h"

namespace velmarine::ui {

void savePlotThroughDialog(FileDialog& dialog, const QString& proposedName,
                           const std::function<std::optional<bool>(const QString&)>& refuse, Prompt& prompt,
                           const std::function<QString(const QString&)>& save)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Plot As");
    request.filter = QString::fromLatin1(kPlotFileFilter);
    request.initialPath = proposedName;
    request.save = true;
    request.suffixFromFilter = true;
    QString path;
    for (;;) {
        const auto choice = dialog.choose(request);
        if (!choice) {
            return;
        }
        path = plotSavePath(choice->fullPath, choice->selectedFilter);
        const auto again = refuse(path);
        if (!again) {
            break;
        }
        if (!*again) {
            return;
        }
    }
    if (const QString problem = save(path); !problem.isEmpty()) {
        prompt.show(cannotWriteText(path, problem), Buttons::Ok, Icon::Critical);
    }
}

}  // namespace velmarine::ui
