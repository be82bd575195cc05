#include "app/WrapButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace velmarine::app {

void WrapButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // Runs of blanks are where the line may break; a single line keeps its blanks.
    const bool fits = fontMetrics().horizontalAdvance(caption) <= area.width();
    const QString shown = fits ? caption : caption.simplified();
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, shown);
}

}  // namespace velmarine::app
