/*
 * Converts a Qt path to a std::filesystem path and reads it with the shared readFile, so both
 * overloads read alike.
 */
#include "QtFiles.h"

#include "support/Files.h"

#include <filesystem>

namespace velmarine::test {

std::string readFile(const QString& path)
{
    return readFile(std::filesystem::path(path.toStdString()));
}

QByteArray fileBytes(const QString& path)
{
    return QByteArray::fromStdString(readFile(path));
}

}  // namespace velmarine::test
