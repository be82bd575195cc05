#pragma once

// The autosave file: one per program start, named after the start time, created without ever replacing an
// existing file, and appended to durably (flushed to the disk) for every run that is plotted.

#include <QDateTime>
#include <QString>

#include <string_view>

namespace velmarine::app {

// "<dir><separator>ZAutosave_yyyy_mm_dd_hh_mm_ss.vlm", with the directory in the platform's own form. A
// directory that already ends with a separator (a drive's root) gets no second one.
QString autosavePathIn(const QString& dir, const QDateTime& time);

// The n-th candidate for a name that is taken: "_n" before ".vlm" (n >= 2); n = 1 is the name itself.
QString autosaveCandidate(const QString& path, int n);

struct AutosaveCreation {
    QString path;  // the file created, or the first name tried when none could be
    bool created = false;
    bool fellBack = false;  // created in the fallback directory because `dir` could not be written
    QString reason;         // the system's reason when nothing could be created
};

// Where the autosave file goes when the current directory cannot be written: the user's data directory for
// this program (QStandardPaths::AppDataLocation).
QString autosaveFallbackDir();

// Creates a new autosave file holding `header` in `dir`, or in `fallbackDir` when `dir` cannot be written.
// An existing file is never opened for writing: a taken name gets the next "_n" suffix.
AutosaveCreation createAutosaveFile(const QString& dir, const QString& fallbackDir, const QDateTime& time,
                                    std::string_view header);

// Appends `bytes` to the file and flushes them to the disk before closing it. A file that is missing (or
// empty) first gets `header`, so it stays loadable. False with the system's reason when any step failed.
bool appendDurably(const QString& path, std::string_view header, std::string_view bytes, QString* reason = nullptr);

}  // namespace velmarine::app
