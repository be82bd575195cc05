/*
 * Plain functions behind the file commands. dialogForCommand gives each command's title, "|"-style
 * filter and save flag, and toQtFilter turns that filter into Qt's form. saveRefusal and
 * captionForDatabase decide by the chosen name. isSaveFileArgument sorts a command-line file by
 * its suffix or by its first bytes.
 */
#include "app/FileRules.h"

#include "model/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace velmarine::app {

FileCommandDialog dialogForCommand(FileCommand command)
{
    switch (command) {
    case FileCommand::LoadDatabase: return {"Select Database", "Velmarine Files (*.fit)|*.fit|*.lbl|*.*", false};
    case FileCommand::LoadSpectra: return {"Load Spectra", "Velmarine Files (*.vlm)|*.vlm|*.*", false};
    case FileCommand::SaveSpectra: return {"Save Spectra", "Velmarine Files (*.vlm)|*.vlm|*.*", true};
    }
    return {};
}

namespace {

QString qtPatterns(const QString& pattern)
{
    QStringList parts = pattern.split(';', Qt::SkipEmptyParts);
    for (QString& part : parts) {
        part = part.trimmed();
        if (part == "*.*") {
            part = "*";
        }
    }
    return parts.join(' ');
}

}  // namespace

QString toQtFilter(const QString& filter)
{
    const QStringList fields = filter.split('|');
    QStringList entries;
    // Fields are read in description/pattern pairs. For example, "Velmarine Files
    // (*.vlm)|*.vlm|*.*" gives "Velmarine Files (*.vlm)" and then a lone "*.*" that serves as its
    // own pattern. Together they become "Velmarine Files (*.vlm);;*.* (*)".
    for (qsizetype i = 0; i < fields.size(); i += 2) {
        const QString& description = fields[i];
        const QString pattern = i + 1 < fields.size() ? fields[i + 1] : description;
        const QString patterns = qtPatterns(pattern);
        // The bracketed pattern is cut off, counting its two brackets, and replaced by its Qt
        // form.
        if (description.endsWith("(" + pattern + ")")) {
            entries << description.left(description.size() - pattern.size() - 2) + "(" + patterns + ")";
        } else {
            entries << description + " (" + patterns + ")";
        }
    }
    return entries.join(";;");
}

std::optional<QString> saveRefusal(const QString& fullPath, const QString& nameOnly, const QString& autosaveFile,
                                   bool samePlace)
{
    if (nameOnly.compare(kLastRunName, Qt::CaseInsensitive) == 0) {
        return QString("SpecData cannot overwrite\n") + kLastRunName + " file";
    }
    // The text comparison ignores letter case, and samePlace catches paths that differ by more
    // than case.
    if (samePlace || fullPath.compare(autosaveFile, Qt::CaseInsensitive) == 0) {
        return "SpecData cannot overwrite autosave file:\n" + autosaveFile;
    }
    return std::nullopt;
}

std::optional<QString> captionForDatabase(const QString& nameOnly)
{
    if (nameOnly.compare(kLastRunName, Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    return "Velmarine (" + nameOnly + ")";
}

bool isLastRunFile(const QString& nameOnly)
{
    return nameOnly == kLastRunName;
}

bool isSaveFileArgument(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("vlm"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // The header line without its line end: the same magic the desktop's MIME type looks for.
    const std::string header = saveFileHeader();
    // With no CR or LF, npos as the length takes the whole header as the magic.
    const auto magic = QByteArray::fromStdString(header.substr(0, header.find_first_of("\r\n")));
    QFile file(path);
    // A file that cannot be opened, or that is shorter than the magic, does not count as a save
    // file.
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

}  // namespace velmarine::app
