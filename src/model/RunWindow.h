#pragma once

// The window that shows one run's plot, as the core sees it. The run owns its window (a window lives as long
// as its run); the window layer implements this with a real window, tests with a fake. The drawing pipeline
// reaches the plot box through an interface of its own.

namespace velmarine {

class RunWindow {
public:
    virtual ~RunWindow() = default;

    virtual bool windowVisible() const = 0;
    virtual bool windowMinimized() const = 0;
    // Makes the window visible.
    virtual void showWindow() = 0;
    // A minimised window goes back to its normal size.
    virtual void restoreWindow() = 0;
    virtual void bringToFront() = 0;
    // Closing only hides the window; it goes away with its run.
    virtual void closeWindow() = 0;
};

}  // namespace velmarine
