#include "ui/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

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

}  // namespace

FileReplacement::FileReplacement(const QString& target) : target_(target), writePath_(target)
{
    if (target.isEmpty()) {
        problem_ = QStringLiteral("no file name was given");
        return;
    }
    const QFileInfo info(target);
    if (info.exists()) {
        // Opened for appending, the file is checked without being changed.
        QFile existing(target);
        if (!existing.open(QIODevice::WriteOnly | QIODevice::Append)) {
            problem_ = existing.errorString();
            return;
        }
        existing.close();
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
