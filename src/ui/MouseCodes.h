#pragma once

// Qt's mouse buttons and modifiers as RescaleDrag takes them, for every widget that zooms a plot box.

#include "ui/RescaleDrag.h"

#include <Qt>

namespace velmarine::ui {

// The button that changed (a press or a release).
inline int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
    }
}

// The buttons held (a move).
inline int buttonsHeld(Qt::MouseButtons buttons)
{
    return (buttons.testFlag(Qt::LeftButton) ? kLeftButton : 0) +
           (buttons.testFlag(Qt::RightButton) ? kRightButton : 0) +
           (buttons.testFlag(Qt::MiddleButton) ? kMiddleButton : 0);
}

inline int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) +
           (modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0) +
           (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}

}  // namespace velmarine::ui
