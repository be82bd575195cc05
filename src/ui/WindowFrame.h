#pragma once

// The title bar and borders the window system puts round a top-level window. Qt's geometry of the window leaves
// them out, while the windows' rules are made for their outer size: a window counts an estimate (the style's, or
// a frame seen before) until the window system shows it framed, and the real frame from then on.

#include "ui/TwipsMapping.h"

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace velmarine::ui {

class WindowFrame {
public:
    // `window` must outlive the frame. `estimate` stands for the frame until the real one is known; the style's
    // title bar and borders when none is given.
    explicit WindowFrame(QWidget& window, std::optional<QSize> estimate = std::nullopt);

    // Title bar and borders in pixels (width: both sides).
    QSize extra() const { return extra_; }
    // Counts `frame` from now on.
    void count(QSize frame) { extra_ = frame; }
    // The real frame is known (a report taken, or a frame the window was told to take as real).
    bool known() const { return known_; }
    void markKnown() { known_ = true; }

    // From the window's show event until the real frame is known: the window system may frame a shown window
    // later, and tells of it in an expose event, which then calls `exposed`.
    void watchExposes(std::function<void()> exposed);
    // The real frame, the first time the window system has reported it (the window's show, move and expose
    // events ask); nullopt before that and after.
    std::optional<QSize> takeReport();

    // The window's outer geometry in pixels, frame included.
    QRect outerPixels() const;
    // The window's present outer size in twips.
    int outerWidthTwips(const TwipsMapping& twips) const;
    int outerHeightTwips(const TwipsMapping& twips) const;
    // The client size for an outer size in twips, at least a pixel each way.
    QSize clientPixels(const TwipsMapping& twips, double widthTwips, double heightTwips) const;
    // The client minimum for an outer minimum in twips, rounded up so that the window system stops a dragged
    // border where the rules would grow the window back; at least a pixel each way.
    QSize minimumClient(const TwipsMapping& twips, double widthTwips, double heightTwips) const;

private:
    QWidget& window_;
    QSize extra_;
    bool known_ = false;
    QPointer<QWindow> watched_;  // the window handle watched for exposes
};

// The sizes a window was grown from since it last had a size its rules accept. Each reported size is grown from
// once: a window manager that refuses (a tiling one) reports it again, and the window is then laid out at the
// size it has instead of asking for ever.
template <typename Size> class RepeatedSizeFilter {
public:
    bool mayGrow(const Size& reported) const
    {
        return std::find(sizes_.begin(), sizes_.end(), reported) == sizes_.end();
    }
    void grownFrom(const Size& reported) { sizes_.push_back(reported); }
    void clear() { sizes_.clear(); }

private:
    std::vector<Size> sizes_;
};

}  // namespace velmarine::ui
