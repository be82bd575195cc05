/*
 * Turns the URLs dropped on the main window into one decision: a single local ".fit" file is
 * opened as a database, a single local ".vlm" file is loaded as a save file, and every other drop
 * gets an Explain decision whose message ends with the kWhatDrops hint.
 */
#include "app/DropRules.h"

#include <QDir>
#include <QFileInfo>

namespace velmarine::app {

namespace {

constexpr const char* kWhatDrops = "Drop one database (*.fit) or one save file (*.vlm) to open it.";

DropDecision explain(const QString& why)
{
    return {DropDecision::Action::Explain, {}, why + "\n\n" + kWhatDrops};
}

}  // namespace

DropDecision decideDrop(const QList<QUrl>& urls)
{
    // Both an empty drop and a drop of several files are refused; three files, for example, give
    // "3 files were dropped; only one can be opened at a time."
    if (urls.size() != 1) {
        return explain(urls.isEmpty()
                           ? QString("Nothing was dropped that can be opened.")
                           : QString("%1 files were dropped; only one can be opened at a time.").arg(urls.size()));
    }
    const QUrl& url = urls.front();
    if (!url.isLocalFile()) {
        return explain("Only files on this computer can be opened:\n" + url.toDisplayString());
    }
    // The path is cleaned first, so the folder check and the suffix checks see no ".." or doubled
    // separators.
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QFileInfo info(path);
    if (info.isDir()) {
        return explain("A folder cannot be opened:\n" + QDir::toNativeSeparators(path));
    }
    // The extensions the load dialogs offer first, in any letter case.
    if (info.suffix().compare(QLatin1String("fit"), Qt::CaseInsensitive) == 0) {
        return {DropDecision::Action::OpenDatabase, path, {}};
    }
    if (info.suffix().compare(QLatin1String("vlm"), Qt::CaseInsensitive) == 0) {
        return {DropDecision::Action::LoadSaveFile, path, {}};
    }
    return explain("This is neither a database nor a save file:\n" + QDir::toNativeSeparators(path));
}

}  // namespace velmarine::app
