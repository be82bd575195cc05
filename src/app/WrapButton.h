#pragma once

// A push button whose caption wraps at blanks inside the button, as the main window's narrow buttons were
// designed ("<--Plot           Data" shows as two lines). text() stays the caption exactly as given.

#include <QPushButton>

namespace velmarine::app {

class WrapButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmarine::app
