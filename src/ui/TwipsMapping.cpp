#include "ui/TwipsMapping.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace velmarine::ui {

TwipsMapping screenTwips(const QWidget* widget)
{
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return {};
    }
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

QRect toPixels(const TwipsMapping& mapping, const TwipsRect& rect)
{
    return {mapping.toPixelsX(rect.left), mapping.toPixelsY(rect.top), mapping.toPixelsX(rect.width),
            mapping.toPixelsY(rect.height)};
}

TwipsRect toTwips(const TwipsMapping& mapping, const QRect& rect)
{
    return {mapping.toTwipsX(rect.left()), mapping.toTwipsY(rect.top()), mapping.toTwipsX(rect.width()),
            mapping.toTwipsY(rect.height())};
}

}  // namespace velmarine::ui
