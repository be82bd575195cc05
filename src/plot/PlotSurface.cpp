#include "plot/PlotSurface.h"

namespace velmarine {

void PlotSurface::Scale(float x1, float y1, float x2, float y2)
{
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
}

void PlotSurface::setScaleMode(int mode)
{
    if (mode == 1) {
        Scale(0, 0, innerWidth(), innerHeight());
    }
}

float PlotSurface::twipsToUserX(float twips) const
{
    return scaleLeft_ + twips * scaleWidth_ / innerWidth();
}

float PlotSurface::twipsToUserY(float twips) const
{
    return scaleTop_ + twips * scaleHeight_ / innerHeight();
}

float PlotSurface::userToTwipsX(float x) const
{
    return (x - scaleLeft_) * innerWidth() / scaleWidth_;
}

float PlotSurface::userToTwipsY(float y) const
{
    return (y - scaleTop_) * innerHeight() / scaleHeight_;
}

void PlotSurface::Line(float x1, float y1, float x2, float y2, std::optional<Rgb> color, bool box)
{
    const Rgb c = color.value_or(foreColor_);
    const float tx1 = userToTwipsX(x1), ty1 = userToTwipsY(y1);
    const float tx2 = userToTwipsX(x2), ty2 = userToTwipsY(y2);
    if (box) {
        drawRect(tx1, ty1, tx2, ty2, c, drawStyle_);
    } else {
        drawLine(tx1, ty1, tx2, ty2, c, drawStyle_);
    }
}

void PlotSurface::Print(std::string_view text, bool endLine)
{
    if (!text.empty()) {
        drawText(userToTwipsX(currentX_), userToTwipsY(currentY_), text, foreColor_);
    }
    if (endLine) {
        currentX_ = scaleLeft_;
        currentY_ += TextHeight(text);
    } else {
        currentX_ += TextWidth(text);
    }
}

float PlotSurface::TextWidth(std::string_view text) const
{
    return textWidthTwips(text) * scaleWidth_ / innerWidth();
}

float PlotSurface::TextHeight(std::string_view text) const
{
    return textHeightTwips(text) * scaleHeight_ / innerHeight();
}

void PlotSurface::Cls()
{
    clear();
    currentX_ = scaleLeft_;
    currentY_ = scaleTop_;
}

}  // namespace velmarine
