// The plot window's outer size in twips and its frame: the size the rules give and read back, the frame the
// window system reports once it has shown the window, and the minimum size both imply.

#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include <cmath>

namespace velmarine::ui {

float PlotWindow::outerWidthTwips() const
{
    if (size() == setPixels_) {
        return setWidth_;
    }
    return static_cast<float>(frame_.outerWidthTwips(twips_));
}

float PlotWindow::outerHeightTwips() const
{
    if (size() == setPixels_) {
        return setHeight_;
    }
    return static_cast<float>(frame_.outerHeightTwips(twips_));
}

TwipsRect PlotWindow::outerGeometryTwips() const
{
    return {twips_.toTwipsX(x()), twips_.toTwipsY(y()), static_cast<int>(std::lround(outerWidthTwips())),
            static_cast<int>(std::lround(outerHeightTwips()))};
}

void PlotWindow::setOuterSize(float widthTwips, float heightTwips)
{
    const QSize pixels = frame_.clientPixels(twips_, widthTwips, heightTwips);
    setWidth_ = widthTwips;
    setHeight_ = heightTwips;
    setPixels_ = pixels;
    const bool changed = pixels != size();
    resize(pixels);
    // A hidden window hears of its new size only when it is shown; the rules must see every size now.
    if (changed && !isVisible()) {
        relayout();
    }
}

void PlotWindow::adoptFrame(QSize frame)
{
    if (frame == frame_.extra()) {
        return;
    }
    const bool sizeAsSet = size() == setPixels_;
    frame_.count(frame);
    useFrame();
    if (sizeAsSet) {
        // Same outer size, same layout: only the client area changes.
        setOuterSize(setWidth_, setHeight_);
    } else {
        relayout();
    }
}

void PlotWindow::checkRealFrame()
{
    const auto frame = frame_.takeReport();
    if (!frame) {
        return;
    }
    owner_.setKnownFrame(*frame);
    adoptFrame(*frame);
    // A window put down before its frame was known stands off by the difference between the estimated and the
    // real title bar (over the main window's bottom edge, or below the work area): back where it was placed.
    if (pos() != placedAt_) {
        move(placedAt_);
    }
}

void PlotWindow::useFrame()
{
    const QSize frame = frame_.extra();
    layout_.setFrame(static_cast<float>(frame.width() * kTwipsPerInch / twips_.dpiX),
                     static_cast<float>(frame.height() * kTwipsPerInch / twips_.dpiY));
    const QSizeF smallest = box_->smallestPlotTwips();
    layout_.setMinPlotHeight(static_cast<float>(smallest.height()));
    layout_.setMinPlotWidth(static_cast<float>(smallest.width()));
    // The same minimum as the window system's, so that a border dragged by the user stops there.
    setMinimumSize(frame_.minimumClient(twips_, layout_.minOuterWidth(), layout_.minOuterHeight()));
}

void PlotWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!frame_.known()) {
        // The window system tells of the frame when it shows the window, or when it frames it after that.
        frame_.watchExposes([this] { checkRealFrame(); });
        checkRealFrame();
    }
}

void PlotWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    checkRealFrame();
}

}  // namespace velmarine::ui
