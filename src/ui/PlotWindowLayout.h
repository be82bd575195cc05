#pragma once

// The plot window's geometry rules, kept apart from the widgets so a test can drive them without a display:
// the design of its controls, where a new window goes on the screen, and what a resize does (the first
// layout after creation, the three minimum-size rules, the layout of plot box and button row). All lengths
// are twips; window sizes are outer sizes (title bar and borders included). The controls keep their design
// distances from the client area's edges, so they stay inside it whatever frame the window system draws.

#include "plot/PlotStyle.h"
#include "ui/TwipsMapping.h"

#include <array>
#include <functional>
#include <optional>

namespace velmarine::ui {

// A control's rectangle in twips. Lengths computed by the layout can fall on half twips.
struct ControlRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

// The plot buttons are addressed by index; there is no button 2.
enum PlotButtonIndex { CloseButton = 0, PrintButton = 1, RemoveButton = 3 };

struct PlotButtonDesign {
    int index;
    const char* caption;
    const char* toolTip;
    ControlRect rect;
};

namespace plotform {

// The window's client area at design.
inline constexpr int kClientWidth = 7605;
inline constexpr int kClientHeight = 4200;
inline constexpr ControlRect kPlotBox{120, 0, 7335, 3735};
inline constexpr std::array<PlotButtonDesign, 3> kButtons{{
    {CloseButton, "Close", "Hide this window", {600, 3840, 1335, 255}},
    {PrintButton, "Print...", "Send this plot to a printer", {3960, 3840, 1335, 255}},
    {RemoveButton, "Remove", "Remove Dataset from list", {5640, 3840, 1335, 255}},
}};
inline constexpr const char* kPlotBoxToolTip =
    "Left Click & drag to rescale; Right click to reset scale; Shift + Right click to reset scale to large settings";
inline constexpr const char* kYLabelText = kYTitle;

// Work areas higher than this give a new window the height of the work area left of the main window;
// lower ones a full-width window from kCompactTop down.
inline constexpr int kTallWorkAreaAbove = 7200;
inline constexpr int kCompactTop = 1400;

// The plot box stays at least this many button heights high; "Print..." stays this far right of "Close";
// the plot box stays this wide.
inline constexpr float kMinPlotHeightInButtons = 5;
inline constexpr float kMinButtonGap = 200;
inline constexpr float kMinPlotWidth = 200;
// The plot box is also at least this many text lines of its font high: the plot's margins (5 lines above the
// frame, 14.5 below it) and three lines of data.
inline constexpr float kMinPlotHeightInLines = 22.5f;

// The cursor read-out sits in the button row between "Close" and "Print...", this far from each, and only when
// the gap leaves it at least this wide.
inline constexpr float kReadoutMargin = 60;
inline constexpr float kMinReadoutWidth = 600;

// The frame the design was drawn for (a 27 pixel title bar and borders and 2 pixel side borders at 96 DPI):
// with it, the button row lies three button heights above the outer bottom edge.
inline constexpr float kDesignFrameWidth = 60;
inline constexpr float kDesignFrameHeight = 405;

}  // namespace plotform

// Where a new plot window goes, from the desktop work area and the main window's outer left and bottom edges:
// a work area higher than 7200 twips gives the space left of the main window, as high as the work area;
// a lower one a strip as wide as the work area from 1400 twips below its top, or from the main window's bottom
// edge when that is lower (the strip never covers the main window), down to its bottom. `topAsSet` gives the top
// a window reads back once that top is set (a whole pixel away, on most screens); the strip's height is measured
// from there. The result is never narrower or lower than one twip; the resize rules grow a window that is too
// small.
TwipsRect placeNewPlotWindow(const TwipsRect& workArea, int mainLeft, int mainBottom,
                             const std::function<int(int)>& topAsSet = nullptr);

class PlotWindowLayout {
public:
    // What the window must do after a resize.
    enum class Step {
        Nothing,      // minimised: nothing changes
        FirstLayout,  // the first resize after creation: scale the plot box for the run, draw nothing
        Grow,         // the window is too small: give it the outer size in `width` x `height` and stop
        Laid,         // the controls were laid out (during creation: nothing is drawn)
        Redraw,       // the controls were laid out: scale, record, clear and redraw the plot
    };
    struct Outcome {
        Step step = Step::Nothing;
        float width = 0;
        float height = 0;
    };

    // The controls at their design positions.
    PlotWindowLayout();
    // Other control positions (tests of the rules that the design never reaches).
    PlotWindowLayout(ControlRect plotBox, ControlRect close, ControlRect print, ControlRect remove);

    // Creation: while it runs, resizes lay the controls out against the size given here but never draw.
    // Ending it forgets the reference size, so that the next resize is the first layout.
    void beginInitialize(float outerWidth, float outerHeight);
    void endInitialize();

    // The window's outer size is now outerWidth x outerHeight (twips). `mayGrow` false lays the window out at
    // the size it has even when that is below the minimum: the window system refused to grow it.
    Outcome onResize(float outerWidth, float outerHeight, bool minimised, bool mayGrow = true);

    // The title bar and borders counted in the outer size (width: both side borders), twips. The design's
    // until told.
    void setFrame(float width, float height);
    float frameWidth() const { return frameWidth_; }
    float frameHeight() const { return frameHeight_; }
    // The least height of the plot box: five button heights, or more when the plot's own margins (its labels,
    // title and statistics table) need it.
    void setMinPlotHeight(float twips);
    float minPlotHeight() const;
    // The least width of the plot box: 200 twips, or more when the plot's margins and the widest line of its
    // statistics table need it.
    void setMinPlotWidth(float twips);
    float minPlotWidth() const;
    // The least outer size the three minimum rules allow with the current frame.
    float minOuterWidth() const;
    float minOuterHeight() const;

    const ControlRect& plotBox() const { return plotBox_; }
    // The button of that index (0, 1 or 3).
    const ControlRect& button(int index) const;
    // The cursor read-out's place: the gap between "Close" and "Print..." less a margin on each side, as high as
    // the buttons; nullopt when that leaves it narrower than kMinReadoutWidth (then it is hidden).
    std::optional<ControlRect> readoutLabel() const;
    int refWidth() const { return refWidth_; }
    int refHeight() const { return refHeight_; }
    bool initializing() const { return initializing_; }

private:
    void record(float outerWidth, float outerHeight);

    ControlRect plotBox_;
    ControlRect close_;
    ControlRect print_;
    ControlRect remove_;
    // Design distances from the client area's right and bottom edges.
    float boxRightGap_;
    float printFromRight_;
    float removeFromRight_;
    float rowFromBottom_;
    float frameWidth_ = plotform::kDesignFrameWidth;
    float frameHeight_ = plotform::kDesignFrameHeight;
    float minPlotHeight_ = 0;
    float minPlotWidth_ = 0;
    int refWidth_ = 0;
    int refHeight_ = 0;  // 0: not recorded since creation
    bool initializing_ = false;
};

}  // namespace velmarine::ui
