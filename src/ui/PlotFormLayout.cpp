#include "ui/PlotFormLayout.h"

#include <algorithm>
#include <cmath>

namespace velmarine::ui {

namespace {

// Sizes read from the window are recorded in whole twips, halves going to the even neighbour.
int wholeTwips(float twips)
{
    return static_cast<int>(std::nearbyint(twips));
}

}  // namespace

TwipsRect placeNewPlotWindow(const TwipsRect& workArea, int mainLeft, const std::function<int(int)>& topAsSet)
{
    TwipsRect window;
    if (workArea.height > plotform::kTallWorkAreaAbove) {
        // The window's own left and top are the toolkit's to give; the work area's corner keeps it on screen.
        window.left = workArea.left;
        window.top = workArea.top;
        window.width = mainLeft - window.left;
        window.height = workArea.height;
    } else {
        window.left = 0;
        window.top = topAsSet ? topAsSet(plotform::kCompactTop) : plotform::kCompactTop;
        window.width = workArea.width;
        window.height = workArea.height - window.top;
    }
    // A main window at the left edge, or a very low work area, leaves no room: the resize rules then grow the
    // window to its minimum size.
    window.width = std::max(window.width, 1);
    window.height = std::max(window.height, 1);
    return window;
}

PlotFormLayout::PlotFormLayout()
    : PlotFormLayout(plotform::kPlotBox, plotform::kButtons[0].rect, plotform::kButtons[1].rect,
                     plotform::kButtons[2].rect)
{
}

PlotFormLayout::PlotFormLayout(ControlRect plotBox, ControlRect close, ControlRect print, ControlRect remove)
    : plotBox_(plotBox), close_(close), print_(print), remove_(remove)
{
}

const ControlRect& PlotFormLayout::button(int index) const
{
    switch (index) {
    case PrintButton: return print_;
    case RemoveButton: return remove_;
    default: return close_;
    }
}

void PlotFormLayout::beginInitialize(float outerWidth, float outerHeight)
{
    initializing_ = true;
    record(outerWidth, outerHeight);
}

void PlotFormLayout::endInitialize()
{
    refHeight_ = 0;
    initializing_ = false;
}

void PlotFormLayout::record(float outerWidth, float outerHeight)
{
    refWidth_ = wholeTwips(outerWidth);
    refHeight_ = wholeTwips(outerHeight);
}

PlotFormLayout::Outcome PlotFormLayout::onResize(float outerWidth, float outerHeight, bool minimised)
{
    if (minimised) {
        return {};
    }
    if (refHeight_ == 0 && !initializing_) {
        record(outerWidth, outerHeight);
        return {Step::FirstLayout, outerWidth, outerHeight};
    }

    const float dH = outerHeight - static_cast<float>(refHeight_);
    const float dW = outerWidth - static_cast<float>(refWidth_);
    const float bh = close_.height;

    // Each rule grows the window by its shortfall and stops; the resize that follows lays out.
    if (const float shortfall = plotBox_.height + dH - plotform::kMinPlotHeightInButtons * bh; shortfall < 0) {
        return {Step::Grow, outerWidth, outerHeight - shortfall};
    }
    if (const float shortfall = (print_.left + dW) - (close_.left + close_.width + plotform::kMinButtonGap);
        shortfall < 0) {
        return {Step::Grow, outerWidth - shortfall, outerHeight};
    }
    if (const float shortfall = plotBox_.width + dW - plotform::kMinPlotWidth; shortfall < 0) {
        return {Step::Grow, outerWidth - shortfall, outerHeight};
    }

    // The button row sits three button heights above the outer bottom edge; the plot box fills the height
    // above it less half a button and takes every change of width. Button 0 and the plot box keep their left.
    close_.top = outerHeight - 3 * bh;
    plotBox_.height = close_.top - bh / 2;
    print_.top = close_.top;
    remove_.top = close_.top;
    plotBox_.width += dW;
    print_.left += dW;
    remove_.left += dW;

    record(outerWidth, outerHeight);
    return {initializing_ ? Step::Laid : Step::Redraw, outerWidth, outerHeight};
}

}  // namespace velmarine::ui
