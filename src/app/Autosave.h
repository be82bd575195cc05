#pragma once

// The autosave file: one per program start, named after the start time, created without ever replacing an
// existing file, and appended to durably (flushed to the disk) for every run that is plotted.

#include <QDateTime>
#include <QString>

#include <memory>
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

// The file operations of one append. The program uses the real file (makeAppendFile); tests put in one that
// fails at a chosen byte, in its sync or in its cutting back.
class AppendFile {
public:
    virtual ~AppendFile() = default;
    // Opens the file for appending, making it when it is missing.
    virtual bool open(const QString& path) = 0;
    // The bytes in the file now; -1 when that cannot be told.
    virtual qint64 size() const = 0;
    // Writes every byte, or fails, possibly after some of them reached the file.
    virtual bool write(std::string_view bytes) = 0;
    // Flushes what was written (and the file's length) to the disk.
    virtual bool sync() = 0;
    // Cuts the file back to `size` bytes and flushes that to the disk. Something that is not a regular file (a
    // device) keeps nothing to cut: true.
    virtual bool truncate(qint64 size) = 0;
    // The system's reason for the last failure.
    virtual QString errorString() const = 0;
};

std::unique_ptr<AppendFile> makeAppendFile();

enum class AppendOutcome {
    Appended,     // the bytes are in the file, on the disk
    NotAppended,  // they are not; the file ends where it ended before
    BrokenTail,   // they are not, and what part of them reached the file could not be cut off again
};

struct AppendResult {
    AppendOutcome outcome = AppendOutcome::Appended;
    QString reason;  // the system's reason for the first failure
    bool ok() const { return outcome == AppendOutcome::Appended; }
};

// Appends `bytes` to the file and flushes them to the disk. A file that is missing (or empty) first gets
// `header`, so it stays loadable. When any step fails, the file is cut back to its length before the append and
// that is flushed too, so the next append follows complete blocks only; BrokenTail when even that failed.
AppendResult appendDurably(AppendFile& file, const QString& path, std::string_view header, std::string_view bytes);
// The same through the real file; false with the system's reason when the bytes were not appended.
bool appendDurably(const QString& path, std::string_view header, std::string_view bytes, QString* reason = nullptr);

}  // namespace velmarine::app
