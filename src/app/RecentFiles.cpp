#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>

namespace velmarine::app {

namespace {

// The file the path names, as the file system resolves it; the clean absolute path of one that is gone.
QString fileKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

RecentFiles::RecentFiles(const QStringList& paths)
{
    // Added oldest first, so that each file keeps its newest place.
    for (qsizetype i = paths.size() - 1; i >= 0; --i) {
        if (!paths[i].isEmpty()) {
            add(paths[i]);
        }
    }
}

void RecentFiles::add(const QString& path)
{
    remove(path);
    paths_.prepend(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (paths_.size() > kMaxRecent) {
        paths_.removeLast();
    }
}

bool RecentFiles::remove(const QString& path)
{
    const qsizetype index = indexOf(path);
    if (index < 0) {
        return false;
    }
    paths_.removeAt(index);
    return true;
}

qsizetype RecentFiles::indexOf(const QString& path) const
{
    const QString key = fileKey(path);
    for (qsizetype i = 0; i < paths_.size(); ++i) {
        if (fileKey(paths_[i]) == key) {
            return i;
        }
    }
    return -1;
}

QString recentItemText(qsizetype index, const QString& path)
{
    // A single "&" in a menu text marks the next letter as the key.
    auto shown = [](QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); };
    const QFileInfo info(path);
    return QStringLiteral("&%1 %2 \u2014 %3")
        .arg(index + 1)
        .arg(shown(info.fileName()), shown(QDir::toNativeSeparators(info.path())));
}

}  // namespace velmarine::app
