#pragma once

// Saving a plot through the save dialog, for every window that saves one: the dialog proposes a name and the
// three formats, a protected target is refused (choose again or give up), and a failure is told.

#include <QString>

#include <functional>
#include <optional>

namespace velmarine {
class Prompt;
}

namespace velmarine::ui {

class FileDialog;

// Asks for the file (`proposedName` first) and calls `save` with the path to write, which returns empty on
// success, else the reason. `refuse` shows the refusal for a protected target: true to choose again, nullopt
// when the target is not protected. Cancelling writes nothing and says nothing.
void savePlotThroughDialog(FileDialog& dialog, const QString& proposedName,
                           const std::function<std::optional<bool>(const QString&)>& refuse, Prompt& prompt,
                           const std::function<QString(const QString&)>& save);

}  // namespace velmarine::ui
