/*
 * Keeps one folder per file kind under fixed settings keys and joins it with a dialog's proposed
 * name. FolderRememberingDialog reads the folder before handing the request to the wrapped dialog,
 * and stores the chosen file's folder after the user picks one. Kinds without a key are neither
 * read nor stored.
 */
#include "ui/RememberedFolders.h"

#include "ui/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace velmarine::ui {

namespace {

QString settingsKey(FileKind kind)
{
    switch (kind) {
    case FileKind::Database: return QStringLiteral("folders/databases");
    case FileKind::SaveFile: return QStringLiteral("folders/saveFiles");
    case FileKind::Export: return QStringLiteral("folders/exports");
    case FileKind::Other: break;
    }
    // FileKind::Other, and any value outside the enum, gets an empty key, which both callers treat
    // as nothing to remember.
    return {};
}

}  // namespace

QString FolderMemory::folder(FileKind kind) const
{
    const QString key = settingsKey(kind);
    if (key.isEmpty()) {
        return {};
    }
    const QString folder = openSettings(settingsFile_)->value(key).toString();
    // A folder removed or unmounted since: the dialog starts where it would have without it.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void FolderMemory::remember(FileKind kind, const QString& chosenFile) const
{
    const QString key = settingsKey(kind);
    if (key.isEmpty() || chosenFile.isEmpty()) {
        return;
    }
    openSettings(settingsFile_)->setValue(key, QFileInfo(chosenFile).absolutePath());
}

QString startingPath(const QString& folder, const QString& proposed)
{
    if (folder.isEmpty() || QDir::isAbsolutePath(proposed)) {
        return proposed;
    }
    if (proposed.isEmpty()) {
        // A slash is added only when the path lacks one, so the dialog starts in the folder itself
        // with no name filled in; e.g. folder "/data" gives "/data/".
        const QString path = QDir(folder).path();
        return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    }
    return QDir(folder).filePath(proposed);
}

std::optional<FileChoice> FolderRememberingDialog::choose(const FileDialogRequest& request)
{
    FileDialogRequest started = request;
    started.initialPath = startingPath(memory_.folder(request.kind), request.initialPath);
    auto choice = dialog_.choose(started);
    if (choice) {
        memory_.remember(request.kind, choice->fullPath);
    }
    return choice;
}

}  // namespace velmarine::ui
