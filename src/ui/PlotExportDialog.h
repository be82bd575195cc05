#pragma once

// Saving a file through the save dialog, for every window that saves a plot or a run's data: the dialog proposes
// a name (and for a plot the three formats), a protected target is refused (choose again or give up), and a
// failure is told.

#include <QString>

#include <functional>
#include <optional>

namespace velmarine {
class Prompt;
}

namespace velmarine::ui {

class FileDialog;
struct FileChoice;
struct FileDialogRequest;

// Asks for the file with `request` and calls `save` with the path to write (`pathOf` the choice), which returns
// empty on success, else the reason. `refuse` shows the refusal for a protected target: true to choose again,
// nullopt when the target is not protected. Cancelling writes nothing and says nothing.
void saveThroughDialog(FileDialog& dialog, const FileDialogRequest& request,
                       const std::function<QString(const FileChoice&)>& pathOf,
                       const std::function<std::optional<bool>(const QString&)>& refuse, Prompt& prompt,
                       const std::function<QString(const QString&)>& save);

// The same for a plot: "Save Plot As", `proposedName` first, the three formats.
void savePlotThroughDialog(FileDialog& dialog, const QString& proposedName,
                           const std::function<std::optional<bool>(const QString&)>& refuse, Prompt& prompt,
                           const std::function<QString(const QString&)>& save);

}  // namespace velmarine::ui
