#include "ui/RescaleDrag.h"

namespace velmarine::ui {

RescaleDrag::Press RescaleDrag::mouseDown(int button, int shift, float x, float y)
{
    if (button == kRightButton) {
        return {Press::Kind::Reset, (shift & kShiftMask) != 0 ? kWideResetScale : kResetScale};
    }
    if (button == kLeftButton) {
        anchorX_ = x;
        anchorY_ = y;
        band_ = {x, y, 0, 0};
        visible_ = true;
        return {Press::Kind::Anchor, 0};
    }
    return {};
}

bool RescaleDrag::mouseMove(int button, float x, float y)
{
    if (button != kLeftButton || !visible_) {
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

std::optional<RescaleDrag::Zoom> RescaleDrag::mouseUp(int button, float x, float y)
{
    if (button != kLeftButton || !visible_) {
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
