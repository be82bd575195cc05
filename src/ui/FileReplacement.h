#pragma once

// A file written in full or not at all, for writers that want a file name (a printer writing PDF, an image or
// SVG writer): they write a temporary file beside the target, which replaces the target once complete. A
// failure leaves an existing file as it was. A target that is not a regular file (a device such as /dev/null)
// is written directly: a file renamed over it would destroy it. So is a writable file in a folder where no new
// file may be made. Checking a target never waits: a named pipe that nobody reads is refused.

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace velmarine::ui {

// The one form of the message for a file that could not be written: "Cannot write file <path>:" and the
// system's reason on the next line, or "Cannot write file <path>." when there is no reason to tell.
std::string cannotWriteText(const QString& path, const QString& reason);

// True when both paths name the same file, however spelled (a link, "..", letter case on a case-blind disk).
bool sameFile(const QString& a, const QString& b);

// A file a plot must never be written over (the autosave file, the open database), with the word that names it
// in the refusal ("autosave", "database").
struct ProtectedFile {
    QString path;
    QString kind;
};

// The refusal text for writing to `target` when it is one of `files`, however spelled.
std::optional<std::string> refusalToOverwrite(const std::vector<ProtectedFile>& files, const QString& target);

class FileReplacement {
public:
    // Checks the target (without changing it) and makes the temporary file.
    explicit FileReplacement(const QString& target);
    // Removes the temporary file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Why the target cannot be written, with the system's reason; empty when it can.
    const QString& problem() const { return problem_; }
    // Where to write: the temporary file, which keeps the target's extension (writers that go by it choose
    // the same format), or the target itself when it is written directly.
    const QString& writePath() const { return writePath_; }
    // Puts the written file in place of the target. Empty on success, else the reason.
    QString commit();

private:
    QString target_;
    QString writePath_;
    QString problem_;
    bool temporary_ = false;
};

}  // namespace velmarine::ui
