#include "app/Autosave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velmarine::app {

namespace {

constexpr int kMaxCandidates = 10000;

bool syncToDisk(QFile& file)
{
    if (!file.flush()) {
        return false;
    }
#ifdef _WIN32
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// A new file's name lives in its folder: without this a power loss soon after the start could leave the synced
// file with no name. Best effort: some file systems refuse to sync a folder, and Windows has no such call.
void syncDirectoryOf(const QString& path)
{
#ifndef _WIN32
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

bool writeAll(QFile& file, std::string_view bytes)
{
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

enum class Attempt { Created, Taken, Failed };

Attempt tryCreate(const QString& path, std::string_view header, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path)) {
            return Attempt::Taken;
        }
        reason = file.errorString();
        return Attempt::Failed;
    }
    if (!writeAll(file, header) || !syncToDisk(file)) {
        reason = file.errorString();
        file.close();
        file.remove();  // ours, created a moment ago: leave nothing half-written behind
        return Attempt::Failed;
    }
    file.close();
    syncDirectoryOf(path);
    return Attempt::Created;
}

// Tries the name and its "_n" variants in one directory.
std::optional<QString> createIn(const QString& dir, const QDateTime& time, std::string_view header, QString& reason)
{
    const QString base = autosavePathIn(dir, time);
    for (int n = 1; n <= kMaxCandidates; ++n) {
        const QString candidate = autosaveCandidate(base, n);
        switch (tryCreate(candidate, header, reason)) {
        case Attempt::Created: return candidate;
        case Attempt::Taken: continue;
        case Attempt::Failed: return std::nullopt;
        }
    }
    reason = QStringLiteral("every name is taken");
    return std::nullopt;
}

}  // namespace

QString autosavePathIn(const QString& dir, const QDateTime& time)
{
    QString path = QDir::toNativeSeparators(dir);
    if (!path.endsWith(QDir::separator())) {
        path += QDir::separator();
    }
    return path + "ZAutosave_" + time.toString("yyyy_MM_dd_hh_mm_ss") + ".vlm";
}

QString autosaveCandidate(const QString& path, int n)
{
    if (n <= 1) {
        return path;
    }
    const QString suffix = "_" + QString::number(n);
    if (path.endsWith(".vlm")) {
        return path.left(path.size() - 4) + suffix + ".vlm";
    }
    return path + suffix;
}

QString autosaveFallbackDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

AutosaveCreation createAutosaveFile(const QString& dir, const QString& fallbackDir, const QDateTime& time,
                                    std::string_view header)
{
    AutosaveCreation result;
    result.path = autosavePathIn(dir, time);
    QString reason;
    if (auto path = createIn(dir, time, header, reason)) {
        result.path = *path;
        result.created = true;
        return result;
    }
    if (!fallbackDir.isEmpty() && QDir().mkpath(fallbackDir)) {
        QString fallbackReason;
        if (auto path = createIn(fallbackDir, time, header, fallbackReason)) {
            result.path = *path;
            result.created = true;
            result.fellBack = true;
            return result;
        }
    }
    result.reason = reason;
    return result;
}

namespace {

class RealAppendFile final : public AppendFile {
public:
    bool open(const QString& path) override
    {
        file_.setFileName(path);
        // Unbuffered: a write that fails part-way says so at once, and what reached the file is what was written.
        return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
    }
    qint64 size() const override { return file_.size(); }
    bool write(std::string_view bytes) override { return writeAll(file_, bytes); }
    bool sync() override { return syncToDisk(file_); }
    bool truncate(qint64 size) override
    {
        if (!QFileInfo(file_.fileName()).isFile()) {
            return true;
        }
        return file_.resize(size) && syncToDisk(file_);
    }
    QString errorString() const override { return file_.errorString(); }

private:
    QFile file_;
};

}  // namespace

std::unique_ptr<AppendFile> makeAppendFile()
{
    return std::make_unique<RealAppendFile>();
}

AppendResult appendDurably(AppendFile& file, const QString& path, std::string_view header, std::string_view bytes)
{
    const bool existed = QFileInfo::exists(path);
    if (!file.open(path)) {
        return {AppendOutcome::NotAppended, file.errorString()};
    }
    const qint64 before = file.size();
    if (before < 0) {
        return {AppendOutcome::NotAppended, file.errorString()};
    }
    if ((before > 0 || file.write(header)) && file.write(bytes) && file.sync()) {
        if (!existed) {
            syncDirectoryOf(path);
        }
        return {};
    }
    const QString reason = file.errorString();
    // Whatever part of the block reached the file goes again: a later block must follow a complete one, or the
    // loader would take the two halves for runs.
    if (file.truncate(before)) {
        return {AppendOutcome::NotAppended, reason};
    }
    return {AppendOutcome::BrokenTail, reason};
}

bool appendDurably(const QString& path, std::string_view header, std::string_view bytes, QString* reason)
{
    const auto file = makeAppendFile();
    const AppendResult result = appendDurably(*file, path, header, bytes);
    if (!result.ok() && reason != nullptr) {
        *reason = result.reason;
    }
    return result.ok();
}

}  // namespace velmarine::app
