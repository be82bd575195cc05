/*
 * Reads the frame the window system has put round a shown window and the logical DPI of a widget's
 * screen, and converts rectangles between twips and pixels one field at a time through a
 * TwipsMapping. Position and size are rounded separately, so a converted right edge can differ by
 * a pixel from converting left plus width.
 */
#include "ui/TwipsMapping.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace velmarine::ui {

std::optional<QSize> reportedFrame(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || !window.isVisible() || window.isMinimized()) {
        return std::nullopt;
    }
    // Until the window system has put its frame round the window it reports none.
    const QMargins margins = handle->frameMargins();
    // Zero margins on an exposed window are a real frameless window and give QSize(0, 0); on an
    // unexposed one they only mean nothing is reported yet.
    if (margins.isNull() && !handle->isExposed()) {
        return std::nullopt;
    }
    // Each dimension adds both sides: margins of 8, 31, 8, 8 give QSize(16, 39).
    return QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

TwipsMapping screenTwips(const QWidget* widget)
{
    const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    // With no screen at all, the mapping's default of 96 dpi each way is used.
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
