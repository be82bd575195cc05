#pragma once

// The databases opened lately, newest first, as File > Recent Databases lists them: at most kMaxRecent, each file
// once however its path was spelled (a link, "..", a relative path).

#include <QString>
#include <QStringList>

namespace velmarine::app {

class RecentFiles {
public:
    static constexpr qsizetype kMaxRecent = 8;

    // The list as remembered (newest first); a repeated file keeps its newest place, entries beyond the cap go.
    explicit RecentFiles(const QStringList& paths = {});

    // `path` comes first, as an absolute path; its earlier place in the list goes.
    void add(const QString& path);
    // Takes `path` (any spelling of it) out of the list; whether it was there.
    bool remove(const QString& path);
    void clear() { paths_.clear(); }

    const QStringList& paths() const { return paths_; }

private:
    qsizetype indexOf(const QString& path) const;

    QStringList paths_;
};

// The menu text of entry `index` (from 0): its key "&1".."&8", the file name and, since two databases often share
// a name, the folder it is in. Ampersands of the path are shown as they are.
QString recentItemText(qsizetype index, const QString& path);

}  // namespace velmarine::app
