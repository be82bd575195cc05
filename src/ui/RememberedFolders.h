#pragma once

// The open and save dialogs start in the folder last used for their kind of file. A dialog wrapped in
// FolderRememberingDialog gets that folder in front of the name it proposes, and the folder of the file the user
// chooses is remembered for the next dialog of the kind.

#include "ui/FileDialog.h"

#include <QString>

#include <utility>

namespace velmarine::ui {

// The folder of each kind of file, kept in the program's settings.
class FolderMemory {
public:
    // `settingsFile` as openSettings takes it: empty for the user's own settings.
    explicit FolderMemory(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}

    // The folder remembered for `kind`; empty when none is, or when it no longer exists.
    QString folder(FileKind kind) const;
    // Remembers the folder of `chosenFile` for `kind`.
    void remember(FileKind kind, const QString& chosenFile) const;

private:
    QString settingsFile_;
};

// Where a dialog starts: `proposed` inside `folder`. A proposed absolute path already names its folder and is
// kept; with no folder the proposal is left as it is; with no proposal the folder alone, ending in "/".
QString startingPath(const QString& folder, const QString& proposed);

class FolderRememberingDialog final : public FileDialog {
public:
    // `dialog` must outlive this one.
    FolderRememberingDialog(FileDialog& dialog, FolderMemory memory) : dialog_(dialog), memory_(std::move(memory)) {}
    std::optional<FileChoice> choose(const FileDialogRequest& request) override;

private:
    FileDialog& dialog_;
    FolderMemory memory_;
};

}  // namespace velmarine::ui
