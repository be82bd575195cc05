#include "ui/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace velmarine::ui {

namespace {

std::filesystem::path nativePath(const QString& path)
{
#ifdef _WIN32
    return {path.toStdWString()};
#else
    return {QFile::encodeName(path).toStdString()};
#endif
}

// A name beside the target that keeps its extension: "plot.pdf" gives "plot.tmp-<number>.pdf".
QString temporaryBeside(const QFileInfo& target)
{
    const QString number = QString::number(QRandomGenerator::global()->generate());
    QString name = target.completeBaseName() + QStringLiteral(".tmp-") + number;
    if (!target.suffix().isEmpty()) {
        name += QLatin1Char('.') + target.suffix();
    }
    return target.absoluteDir().filePath(name);
}

// Why an existing target cannot be written; empty when it can. Opened for appending, the file is checked
// without being changed; opened without waiting, a named pipe that nobody reads is refused at once instead of
// holding the program until someone does.
QString probeWritable(const QString& target)
{
#ifdef _WIN32
    QFile existing(target);
    if (!existing.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return existing.errorString();
    }
    return {};
#else
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    return {};
#endif
}

}  // namespace

std::string cannotWriteText(const QString& path, const QString& reason)
{
    if (reason.isEmpty()) {
        return "Cannot write file " + path.toStdString() + ".";
    }
    return "Cannot write file " + path.toStdString() + ":\n" + reason.toStdString() + ".";
}

std::optional<std::string> refusalToOverwrite(const std::vector<ProtectedFile>& files, const QString& target)
{
    for (const ProtectedFile& file : files) {
        if (sameFile(target, file.path) || target.compare(file.path, Qt::CaseInsensitive) == 0) {
            return "SpecData cannot overwrite " + file.kind.toStdString() + " file:\n" + file.path.toStdString();
        }
    }
    return std::nullopt;
}

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) {
        return false;
    }
    // The same file on disk, however spelled (a link, "..", letter case on a disk that ignores it).
    std::error_code error;
    if (std::filesystem::equivalent(nativePath(a), nativePath(b), error) && !error) {
        return true;
    }
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

FileReplacement::FileReplacement(const QString& target) : target_(target), writePath_(target)
{
    if (target.isEmpty()) {
        problem_ = QStringLiteral("no file name was given");
        return;
    }
    const QFileInfo info(target);
    if (info.exists()) {
        if (const QString problem = probeWritable(target); !problem.isEmpty()) {
            problem_ = problem;
            return;
        }
        if (!info.isFile()) {
            return;  // a device: written directly
        }
        // A link stays a link: the file it leads to is replaced.
        target_ = info.canonicalFilePath();
    }

    const QFileInfo resolved(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temporary = temporaryBeside(resolved);
        QFile file(temporary);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            if (resolved.exists()) {
                QFile::setPermissions(temporary, QFile::permissions(target_));
            }
            writePath_ = temporary;
            temporary_ = true;
            return;
        }
        if (!QFile::exists(temporary)) {
            // A writable file in a folder where no new file may be made is written in place, as the main
            // window's saves do: not whole-or-nothing there, but written as asked.
            if (resolved.exists()) {
                writePath_ = target_;
            } else {
                problem_ = file.errorString();
            }
            return;
        }
    }
    problem_ = QStringLiteral("no temporary file could be made beside it");
}

FileReplacement::~FileReplacement()
{
    if (temporary_) {
        QFile::remove(writePath_);
    }
}

QString FileReplacement::commit()
{
    if (!problem_.isEmpty()) {
        return problem_;
    }
    if (!temporary_) {
        return {};
    }
    std::error_code error;
    std::filesystem::rename(nativePath(writePath_), nativePath(target_), error);
    if (error) {
        return QString::fromStdString(error.message());
    }
    temporary_ = false;
    return {};
}

}  // namespace velmarine::ui
