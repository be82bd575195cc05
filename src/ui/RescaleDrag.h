#pragma once

// The mouse rescaling of a plot box as a plain state machine, in the box's user units (data units: x in nm,
// y in I/F growing upwards). A left press anchors a rubber band, left moves stretch it between the anchor and
// the pointer, and a left release zooms to it when both coordinates moved. A right press resets the scale
// (with Shift to wider settings) in either state without ending a drag. The window shows the band and does
// the rescaling; this class only decides.

#include "plot/PlotStyle.h"

#include <Qt>

#include <optional>

class QRect;

namespace velmarine::ui {

class ImageSurface;

// The data window is widened by these factors on a reset: right click, and Shift + right click.
inline constexpr float kResetScale = kDefaultMargin;
inline constexpr float kWideResetScale = 2.0f;

// The rubber band: the left edge is the smaller x, the top edge the larger y; width and height are positive
// lengths extending rightwards and downwards on the screen.
struct RubberBand {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const RubberBand&, const RubberBand&) = default;
};

// The band's rectangle in the surface's pixels, both corner pixels included (the outline runs through both).
QRect bandPixels(const ImageSurface& surface, const RubberBand& band);

class RescaleDrag {
public:
    // What a press asks of the window.
    struct Press {
        enum class Kind { None, Reset, Anchor } kind = Kind::None;
        float yScal = 0;  // for Reset: the factor handed to the run's default window
    };
    // The two corners of a finished drag, for the view's zoomTo (any order).
    struct Zoom {
        float x1, x2, y1, y2;
    };

    // `button` is the one pressed.
    Press mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    // `held` are the buttons down during the move; the band follows the left button held alone (of left, right
    // and middle). True when the band changed.
    bool mouseMove(Qt::MouseButtons held, float x, float y);
    // Ends the drag on a left release; the zoom when both coordinates differ from the anchor.
    std::optional<Zoom> mouseUp(Qt::MouseButton button, float x, float y);
    // Ends a drag without zooming (Escape). True when a drag was in progress.
    bool cancel();

    // The band's visibility is the drag state.
    bool dragging() const { return visible_; }
    const RubberBand& band() const { return band_; }
    float anchorX() const { return anchorX_; }
    float anchorY() const { return anchorY_; }

private:
    float anchorX_ = 0;
    float anchorY_ = 0;
    RubberBand band_;
    bool visible_ = false;
};

}  // namespace velmarine::ui
