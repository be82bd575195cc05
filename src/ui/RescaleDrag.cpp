#include "ui/RescaleDrag.h"

namespace velmarine::ui {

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
        band_.Left = x;
        band_.Width = dx;
    } else {
        band_.Left = anchorX_;
        band_.Width = x - anchorX_;
    }
    if (const float dy = anchorY_ - y; dy > 0) {
        band_.Top = anchorY_;
        band_.Height = dy;
    } else {
        band_.Top = y;
        band_.Height = y - anchorY_;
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
