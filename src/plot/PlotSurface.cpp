/*
 * Implements the user-coordinate layer of PlotSurface. Each setter stores its value and then
 * reports the change through settingChanged. Every drawing call maps user units to twips with the
 * current scale before handing them to the device operations. The scale is kept as an origin plus
 * an extent, so the conversions are linear maps over the inner area. A result that is not finite
 * makes the call skip the device. Text moves the shared current position, which clear returns to
 * the top-left corner.
 */
#include "plot/PlotSurface.h"

#include <cmath>

namespace velmarine {

namespace {

// A surface of no size (a collapsed window) still maps to finite numbers.
float extent(float twips)
{
    // Zero or negative sizes become one twip, so the size side of the conversions never divides by
    // zero.
    return twips > 0 ? twips : 1.0f;
}

bool finite(float a, float b)
{
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

void PlotSurface::setScale(float x1, float y1, float x2, float y2)
{
    scaleLeft_ = x1;
    scaleTop_ = y1;
    // Keeping origin and extent means setScale(0, 10, 100, 0) gives width 100 and height -10, so Y
    // grows upwards.
    scaleWidth_ = x2 - x1;
    scaleHeight_ = y2 - y1;
    settingChanged(Setting::Scale);
}

void PlotSurface::setScaleLeft(float v)
{
    scaleLeft_ = v;
    settingChanged(Setting::Scale);
}

void PlotSurface::setScaleTop(float v)
{
    scaleTop_ = v;
    settingChanged(Setting::Scale);
}

void PlotSurface::setScaleWidth(float v)
{
    scaleWidth_ = v;
    settingChanged(Setting::Scale);
}

void PlotSurface::setScaleHeight(float v)
{
    scaleHeight_ = v;
    settingChanged(Setting::Scale);
}

void PlotSurface::setCurrentX(float v)
{
    currentX_ = v;
    settingChanged(Setting::currentX);
}

void PlotSurface::setCurrentY(float v)
{
    currentY_ = v;
    settingChanged(Setting::currentY);
}

void PlotSurface::setForeColor(Rgb color)
{
    foreColor_ = color;
    settingChanged(Setting::foreColor);
}

void PlotSurface::setDrawStyle(DrawStyle style)
{
    drawStyle_ = style;
    settingChanged(Setting::DrawStyle);
}

void PlotSurface::setPersistent(bool on)
{
    autoRedraw_ = on;
    settingChanged(Setting::persistent);
}

void PlotSurface::resetToTwips()
{
    setScale(0, 0, extent(innerWidth()), extent(innerHeight()));
}

float PlotSurface::twipsToUserX(float twips) const
{
    // With an inner width of 2880 twips, scaleLeft 400 and scaleWidth 800, twips 720 map to 400 +
    // 720 * 800 / 2880 = 600; userToTwipsX maps 600 back to 720.
    return scaleLeft_ + twips * scaleWidth_ / extent(innerWidth());
}

float PlotSurface::twipsToUserY(float twips) const
{
    return scaleTop_ + twips * scaleHeight_ / extent(innerHeight());
}

float PlotSurface::userToTwipsX(float x) const
{
    return (x - scaleLeft_) * extent(innerWidth()) / scaleWidth_;
}

float PlotSurface::userToTwipsY(float y) const
{
    return (y - scaleTop_) * extent(innerHeight()) / scaleHeight_;
}

void PlotSurface::line(float x1, float y1, float x2, float y2, std::optional<Rgb> color, bool box)
{
    const Rgb c = color.value_or(foreColor_);
    const float tx1 = userToTwipsX(x1), ty1 = userToTwipsY(y1);
    const float tx2 = userToTwipsX(x2), ty2 = userToTwipsY(y2);
    // A zero scaleWidth or scaleHeight makes userToTwips divide by zero, and the non-finite result
    // stops the call before any device operation.
    if (!finite(tx1, ty1) || !finite(tx2, ty2)) {
        return;  // a degenerate scale maps nothing onto the target
    }
    if (box) {
        drawRect(tx1, ty1, tx2, ty2, c, drawStyle_);
    } else {
        drawLine(tx1, ty1, tx2, ty2, c, drawStyle_);
    }
}

void PlotSurface::polygon(std::span<const PlotPoint> points, Rgb color)
{
    if (points.size() < 3) {
        return;
    }
    std::vector<PlotPoint> corners;
    corners.reserve(points.size());
    for (const PlotPoint& p : points) {
        const PlotPoint t{userToTwipsX(p.x), userToTwipsY(p.y)};
        // One unmappable corner cancels the whole fill rather than filling a polygon with fewer
        // corners.
        if (!finite(t.x, t.y)) {
            return;
        }
        corners.push_back(t);
    }
    fillPolygon(corners, color);
}

void PlotSurface::printText(std::string_view text, bool endLine)
{
    // The hook runs first, so a recording surface sees the call even when nothing gets drawn.
    printing(text, endLine);
    const float tx = userToTwipsX(currentX_), ty = userToTwipsY(currentY_);
    if (!text.empty() && finite(tx, ty)) {
        drawText(tx, ty, text, foreColor_);
    }
    if (endLine) {
        currentX_ = scaleLeft_;
        // The step is the printed text's own height in user units; with a negative scaleHeight the
        // step is negative, which still moves down the page.
        currentY_ += textHeight(text);
    } else {
        currentX_ += textWidth(text);
    }
}

float PlotSurface::textWidth(std::string_view text) const
{
    return textWidthTwips(text) * scaleWidth_ / extent(innerWidth());
}

float PlotSurface::textHeight(std::string_view text) const
{
    return textHeightTwips(text) * scaleHeight_ / extent(innerHeight());
}

void PlotSurface::clear()
{
    clearDevice();
    // Only the text position returns to the origin; the scale stays as it was.
    currentX_ = scaleLeft_;
    currentY_ = scaleTop_;
}

}  // namespace velmarine
