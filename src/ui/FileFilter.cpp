/*
 * Takes a file extension from a Qt name-filter entry's first "*.ext" pattern.
 */
#include "ui/FileFilter.h"

#include <QRegularExpression>

namespace velmarine::ui {

QString filterSuffix(const QString& filterEntry)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    return pattern.match(filterEntry).captured(1);
}

}  // namespace velmarine::ui
