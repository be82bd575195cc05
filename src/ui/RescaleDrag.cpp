#include "ui/RescaleDrag.h"

#include "ui/ImageSurface.h"
#include "ui/TwipsMapping.h"

#include <QRect>

#include <algorithm>
#include <cmath>

namespace velmarine::ui {

QRect bandPixels(const ImageSurface& surface, const RubberBand& band)
{
    const double pxPerTwip = surface.dpi() / kTwipsPerInch;
    auto px = [&](float twips) { return static_cast<int>(std::lround(twips * pxPerTwip)); };
    // Left and top are the smaller x and the larger y; the band extends rightwards and downwards on screen.
    const QPoint a(px(surface.userToTwipsX(band.left)), px(surface.userToTwipsY(band.top)));
    const QPoint b(px(surface.userToTwipsX(band.left + band.width)), px(surface.userToTwipsY(band.top - band.height)));
    return {QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
            QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y()))};
}

RescaleDrag::Press RescaleDrag::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y)
{
    if (button == Qt::RightButton) {
        return {Press::Kind::Reset, modifiers.testFlag(Qt::ShiftModifier) ? kWideResetScale : kResetScale};
    }
    if (button == Qt::LeftButton) {
        anchorX_ = x;
        anchorY_ = y;
        band_ = {x, y, 0, 0};
        visible_ = true;
        return {Press::Kind::Anchor, 0};
    }
    return {};
}

bool RescaleDrag::mouseMove(Qt::MouseButtons held, float x, float y)
{
    // Other buttons (back, forward, ...) held with the left one do not stop the band.
    const Qt::MouseButtons main = held & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    if (main != Qt::LeftButton || !visible_) {
        return false;
    }
    const RubberBand before = band_;
    if (const float dx = anchorX_ - x; dx > 0) {
        band_.left = x;
        band_.width = dx;
    } else {
        band_.left = anchorX_;
        band_.width = x - anchorX_;
    }
    if (const float dy = anchorY_ - y; dy > 0) {
        band_.top = anchorY_;
        band_.height = dy;
    } else {
        band_.top = y;
        band_.height = y - anchorY_;
    }
    return !(band_ == before);
}

std::optional<RescaleDrag::Zoom> RescaleDrag::mouseUp(Qt::MouseButton button, float x, float y)
{
    if (button != Qt::LeftButton || !visible_) {
        return std::nullopt;
    }
    visible_ = false;
    // Exact comparison: a click, or a drag back to the anchor's x or y, leaves the scale alone.
    if (x != anchorX_ && y != anchorY_) {
        return Zoom{anchorX_, x, anchorY_, y};
    }
    return std::nullopt;
}

bool RescaleDrag::cancel()
{
    const bool was = visible_;
    visible_ = false;
    return was;
}

}  // namespace velmarine::ui
