#pragma once

// Whole files by the paths Qt gives (QString), read as every test reads them.

#include <QByteArray>
#include <QString>

#include <string>

namespace velmarine::test {

// A file's bytes; empty when it cannot be read.
std::string readFile(const QString& path);
QByteArray fileBytes(const QString& path);

}  // namespace velmarine::test
