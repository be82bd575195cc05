#include "app/WindowRules.h"

#include <algorithm>

namespace velmarine::app {

Placement placementFor(const TwipsRect& workArea)
{
    return workArea.height > kTallWorkAreaAbove ? Placement::Tall : Placement::Compact;
}

MainWindowLayout::MainWindowLayout(TwipsRect window, TwipsRect list, LineEnd lineEnd)
    : window_(window), list_(list), lineEnd_(lineEnd), lastHeight_(window.height)
{
}

void MainWindowLayout::place(const TwipsRect& workArea)
{
    if (placementFor(workArea) == Placement::Tall) {
        placeTall(workArea);
    } else {
        placeCompact(workArea);
    }
}

void MainWindowLayout::placeTall(const TwipsRect& workArea)
{
    // A full-height column at the right edge of the work area; the list takes the change in height.
    window_.left = workArea.left + workArea.width - window_.width;
    window_.top = workArea.top;
    lastHeight_ = window_.height;
    window_.height = workArea.height;
    // A work area too low for the list's minimum makes the rule grow the window back, as any resize would.
    while (const auto grown = onResize(window_.height, false)) {
        window_.height = *grown;
    }
}

void MainWindowLayout::placeCompact(const TwipsRect& workArea)
{
    // A full-width strip at the top with the list to the right of the buttons. The list's size is set last,
    // after the window has its final size, so it is what remains whatever the resize rule did.
    const int gap = window_.height - (list_.top + list_.height);
    list_.top = 0;
    list_.left = lineEnd_.x;
    // From the work area's own corner: a panel at the screen's top or left edge keeps the window off it.
    window_.left = workArea.left;
    window_.top = workArea.top;
    window_.width = workArea.width;
    // High enough that the client area holds every control above the separator line below a real title bar
    // and menu bar: the gap holds both (and the list's margin), whatever frame the window system draws.
    const int titleAndMenu = gap - kListBottomMargin;
    window_.height = std::max(kCompactWindowHeight, lineEnd_.y + titleAndMenu);
    list_.height = window_.height - gap;
    list_.width = window_.width - (list_.left + gap);
    lastHeight_ = window_.height;
}

std::optional<int> MainWindowLayout::onResize(int outerHeight, bool minimised, bool mayGrow)
{
    if (minimised) {
        return std::nullopt;
    }
    window_.height = outerHeight;
    const int delta = outerHeight - lastHeight_;
    const int newList = list_.height + delta;
    if (newList >= kMinListHeight || !mayGrow) {
        lastHeight_ = outerHeight;
        list_.height = newList;
        return std::nullopt;
    }
    // The height asked for is the one the window reads back: a screen whose pixel is no whole number of
    // twips would otherwise read it back short and leave the list unfitted.
    window_.height = outerHeight + kMinListHeight - newList;
    return window_.height;
}

}  // namespace velmarine::app
