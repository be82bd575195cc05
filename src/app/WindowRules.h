#pragma once

// The main window's geometry rules, kept apart from the widgets so a test can drive them without a display:
// the start-up placement from the desktop work area (a tall column or a compact strip) and the resize rule
// that keeps the run list at least kMinListHeight high. All lengths are twips; window sizes are outer sizes
// (title bar, menu bar and borders included), so the whole frame stays inside the work area.

#include "app/MainWindowDesign.h"
#include "ui/TwipsMapping.h"

#include <optional>

namespace velmarine::app {

using ui::TwipsRect;

inline constexpr int kTallWorkAreaAbove = 7200;  // work areas higher than this get the tall placement
inline constexpr int kMinListHeight = 675;
inline constexpr int kCompactWindowHeight = 1200;  // the compact strip's least outer height
// The design's space between the run list's bottom and the client area's bottom edge: the design's gap between
// the list and the outer bottom edge is this plus the menu bar and the frame.
inline constexpr int kListBottomMargin = design::kClientHeight - (design::kList.top + design::kList.height);

// The separator line's right end: where the list starts in the compact placement (x), and where the controls
// above the list end (y), which the compact strip's client area must hold.
struct LineEnd {
    int x = 0;
    int y = 0;
};

enum class Placement { Tall, Compact };

Placement placementFor(const TwipsRect& workArea);

class MainWindowLayout {
public:
    // `window` is the outer geometry, `list` the run list's geometry in the client area, `lineEnd` the right
    // end of the separator line.
    MainWindowLayout(TwipsRect window, TwipsRect list, LineEnd lineEnd);

    // Places the window from the work area; afterwards lastHeight() equals the window's outer height.
    void place(const TwipsRect& workArea);
    void placeTall(const TwipsRect& workArea);
    void placeCompact(const TwipsRect& workArea);

    // The window's outer height became `outerHeight`. Returns the outer height the window must grow to when
    // the list would become shorter than the minimum (the caller resizes and calls this again; the window's
    // height is taken to be that already), nullopt when the list has been fitted or nothing was to be done.
    // `mayGrow` false fits the list at this height even below the minimum: the window system refused to grow.
    std::optional<int> onResize(int outerHeight, bool minimised, bool mayGrow = true);
    // The least outer height that leaves the list its minimum.
    int minOuterHeight() const { return lastHeight_ - list_.height + kMinListHeight; }
    // The window's outer width became `outerWidth`: nothing moves, the rectangle only follows.
    void onWidthChange(int outerWidth) { window_.width = outerWidth; }

    const TwipsRect& window() const { return window_; }
    const TwipsRect& list() const { return list_; }
    int lastHeight() const { return lastHeight_; }

private:
    TwipsRect window_;
    TwipsRect list_;
    LineEnd lineEnd_;
    int lastHeight_ = 0;
};

}  // namespace velmarine::app
