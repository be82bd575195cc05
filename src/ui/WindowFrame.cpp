/*
 * Tracks the title bar and borders round a top-level window and uses them to convert between its
 * client pixels and outer twips. A style estimate or a given size is counted until watchExposes,
 * takeReport and reportedFrame get a real frame. takeReport only sets known_ and returns the size;
 * the caller must pass it to count() for conversions to use it.
 */
#include "ui/WindowFrame.h"

#include "ui/EventWatch.h"

#include <QEvent>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <utility>

namespace velmarine::ui {

namespace {

int pixelsUp(double twips, double dpi)
{
    // Rounds up, not to nearest: 1441 twips at 96 dpi is 96.07 pixels, giving 97, so a minimum
    // never falls short of its twips value.
    return static_cast<int>(std::ceil(twips * dpi / kTwipsPerInch));
}

}  // namespace

WindowFrame::WindowFrame(QWidget& window, std::optional<QSize> estimate) : window_(window)
{
    if (estimate) {
        extra_ = *estimate;
    } else {
        // The border width is counted on both sides and added to both width and height; the title
        // bar height is added to height only.
        const int border = 2 * window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        extra_ = QSize(border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border);
    }
}

void WindowFrame::watchExposes(std::function<void()> exposed)
{
    QWindow* handle = window_.windowHandle();
    // A handle already watched gets no second filter; a recreated handle differs from watched_, so
    // it is watched again.
    if (known_ || handle == nullptr || handle == watched_) {
        return;
    }
    watched_ = handle;
    // Exposed: the window system has framed the window by then.
    handle->installEventFilter(new EventWatch(QEvent::Expose, std::move(exposed), &window_));
}

std::optional<QSize> WindowFrame::takeReport()
{
    // Once known, no later report is returned, so a counted frame is not replaced.
    if (known_) {
        return std::nullopt;
    }
    const auto frame = reportedFrame(window_);
    known_ = frame.has_value();
    return frame;
}

QRect WindowFrame::outerPixels() const
{
    return {window_.pos(), window_.size() + extra_};
}

int WindowFrame::outerWidthTwips(const TwipsMapping& twips) const
{
    // For example, a width of 800 plus a 16-pixel frame at 96 dpi gives 816 × 15 = 12240 twips.
    return twips.toTwipsX(window_.width() + extra_.width());
}

int WindowFrame::outerHeightTwips(const TwipsMapping& twips) const
{
    return twips.toTwipsY(window_.height() + extra_.height());
}

QSize WindowFrame::clientPixels(const TwipsMapping& twips, double widthTwips, double heightTwips) const
{
    // The clamp keeps the client size at least one pixel even when the frame is larger than the
    // requested outer size.
    return {std::max(twips.toPixelsX(widthTwips) - extra_.width(), 1),
            std::max(twips.toPixelsY(heightTwips) - extra_.height(), 1)};
}

QSize WindowFrame::minimumClient(const TwipsMapping& twips, double widthTwips, double heightTwips) const
{
    return {std::max(pixelsUp(widthTwips, twips.dpiX) - extra_.width(), 1),
            std::max(pixelsUp(heightTwips, twips.dpiY) - extra_.height(), 1)};
}

}  // namespace velmarine::ui
