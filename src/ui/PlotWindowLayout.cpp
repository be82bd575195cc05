#include "ui/PlotWindowLayout.h"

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

TwipsRect placeNewPlotWindow(const TwipsRect& workArea, int mainLeft, int mainBottom,
                             const std::function<int(int)>& topAsSet)
{
    TwipsRect window;
    if (workArea.height > plotform::kTallWorkAreaAbove) {
        // The window's own left and top are the toolkit's to give; the work area's corner keeps it on screen.
        window.left = workArea.left;
        window.top = workArea.top;
        window.width = mainLeft - window.left;
        window.height = workArea.height;
    } else {
        // From the work area's own corner: a panel at the screen's top or left edge keeps the window off it.
        // A main window taller than the strip's top (a real title bar and menu bar) keeps it lower still.
        const int top = std::max(workArea.top + plotform::kCompactTop, mainBottom);
        window.left = workArea.left;
        window.top = topAsSet ? topAsSet(top) : top;
        window.width = workArea.width;
        window.height = workArea.bottom() - window.top;
    }
    // A main window at the left edge, or a very low work area, leaves no room: the resize rules then grow the
    // window to its minimum size.
    window.width = std::max(window.width, 1);
    window.height = std::max(window.height, 1);
    return window;
}

PlotWindowLayout::PlotWindowLayout()
    : PlotWindowLayout(plotform::kPlotBox, plotform::kButtons[0].rect, plotform::kButtons[1].rect,
                       plotform::kButtons[2].rect)
{
}

PlotWindowLayout::PlotWindowLayout(ControlRect plotBox, ControlRect close, ControlRect print, ControlRect remove)
    : plotBox_(plotBox), close_(close), print_(print), remove_(remove),
      boxRightGap_(static_cast<float>(plotform::kClientWidth) - (plotBox.left + plotBox.width)),
      printFromRight_(static_cast<float>(plotform::kClientWidth) - print.left),
      removeFromRight_(static_cast<float>(plotform::kClientWidth) - remove.left),
      rowFromBottom_(static_cast<float>(plotform::kClientHeight) - close.top)
{
}

void PlotWindowLayout::setFrame(float width, float height)
{
    frameWidth_ = width;
    frameHeight_ = height;
}

void PlotWindowLayout::setMinPlotHeight(float twips)
{
    minPlotHeight_ = twips;
}

float PlotWindowLayout::minPlotHeight() const
{
    return std::max(plotform::kMinPlotHeightInButtons * close_.height, minPlotHeight_);
}

void PlotWindowLayout::setMinPlotWidth(float twips)
{
    minPlotWidth_ = twips;
}

float PlotWindowLayout::minPlotWidth() const
{
    return std::max(plotform::kMinPlotWidth, minPlotWidth_);
}

float PlotWindowLayout::minOuterWidth() const
{
    const float forButtons = close_.left + close_.width + plotform::kMinButtonGap + printFromRight_;
    const float forBox = plotBox_.left + minPlotWidth() + boxRightGap_;
    return frameWidth_ + std::max(forButtons, forBox);
}

float PlotWindowLayout::minOuterHeight() const
{
    return frameHeight_ + rowFromBottom_ + close_.height / 2 + minPlotHeight();
}

const ControlRect& PlotWindowLayout::button(int index) const
{
    switch (index) {
    case PrintButton: return print_;
    case RemoveButton: return remove_;
    default: return close_;
    }
}

std::optional<ControlRect> PlotWindowLayout::readoutLabel() const
{
    const float left = close_.left + close_.width + plotform::kReadoutMargin;
    const float width = print_.left - plotform::kReadoutMargin - left;
    if (width < plotform::kMinReadoutWidth) {
        return std::nullopt;
    }
    return ControlRect{left, close_.top, width, close_.height};
}

void PlotWindowLayout::beginInitialize(float outerWidth, float outerHeight)
{
    initializing_ = true;
    record(outerWidth, outerHeight);
}

void PlotWindowLayout::endInitialize()
{
    refHeight_ = 0;
    initializing_ = false;
}

void PlotWindowLayout::record(float outerWidth, float outerHeight)
{
    refWidth_ = wholeTwips(outerWidth);
    refHeight_ = wholeTwips(outerHeight);
}

PlotWindowLayout::Outcome PlotWindowLayout::onResize(float outerWidth, float outerHeight, bool minimised, bool mayGrow)
{
    if (minimised) {
        return {};
    }
    if (refHeight_ == 0 && !initializing_) {
        record(outerWidth, outerHeight);
        return {Step::FirstLayout, outerWidth, outerHeight};
    }

    // Where the controls go at this size: the button row keeps the design's distance from the client area's
    // bottom edge, the plot box fills the height above it less half a button, and the box's right edge and
    // the buttons 1 and 3 keep theirs from the right edge. Button 0 and the plot box keep their left and top.
    const float clientWidth = outerWidth - frameWidth_;
    const float clientHeight = outerHeight - frameHeight_;
    const float bh = close_.height;
    const float rowTop = clientHeight - rowFromBottom_;
    const float boxHeight = rowTop - bh / 2;
    const float boxWidth = clientWidth - boxRightGap_ - plotBox_.left;
    const float printLeft = clientWidth - printFromRight_;

    // Each rule grows the window by its shortfall and stops; the resize that follows lays out.
    if (mayGrow) {
        if (const float shortfall = boxHeight - minPlotHeight(); shortfall < 0) {
            return {Step::Grow, outerWidth, outerHeight - shortfall};
        }
        if (const float shortfall = printLeft - (close_.left + close_.width + plotform::kMinButtonGap); shortfall < 0) {
            return {Step::Grow, outerWidth - shortfall, outerHeight};
        }
        if (const float shortfall = boxWidth - minPlotWidth(); shortfall < 0) {
            return {Step::Grow, outerWidth - shortfall, outerHeight};
        }
    }

    close_.top = rowTop;
    print_.top = rowTop;
    remove_.top = rowTop;
    plotBox_.height = std::max(boxHeight, 0.0f);
    plotBox_.width = std::max(boxWidth, 0.0f);
    print_.left = printLeft;
    remove_.left = clientWidth - removeFromRight_;

    record(outerWidth, outerHeight);
    return {initializing_ ? Step::Laid : Step::Redraw, outerWidth, outerHeight};
}

}  // namespace velmarine::ui
