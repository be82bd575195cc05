/*
 * Resolves a font by asking Qt which family it actually matched, and switches to a listed
 * substitute when that family differs from the one asked for.
 */
#include "ui/FontSubstitutes.h"

#include <QFontInfo>

namespace velmarine::ui {

QFont resolveFont(const std::string& family, double sizePoints, bool bold)
{
    const QString asked = QString::fromStdString(family);
    QFont font(asked);
    // A size of zero or below becomes 10 points.
    font.setPointSizeF(sizePoints > 0 ? sizePoints : 10.0);
    font.setBold(bold);
    // A case-insensitive match means the named family itself is installed.
    if (QFontInfo(font).family().compare(asked, Qt::CaseInsensitive) == 0) {
        return font;  // installed under its own name
    }
    for (const FontSubstitute& sub : kFontSubstitutes) {
        if (asked.compare(QLatin1String(sub.asked), Qt::CaseInsensitive) == 0) {
            font.setFamily(QString::fromLatin1(sub.family));
            font.setStyleHint(sub.fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
            font.setFixedPitch(sub.fixedPitch);
            break;
        }
    }
    return font;
}

}  // namespace velmarine::ui
