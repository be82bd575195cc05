#pragma once

// The one drawing target of the plot engine: a plot box on screen, an exported image or a printer page.
// This base keeps the user coordinate system, the text position and the drawing state; a concrete surface
// only draws in twips (1/1440 inch) on its own target and measures text in its own font.

#include "core/Rgb.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {

enum class DrawStyle : std::int16_t { Solid = 0, Dotted = 2 };

// A corner of a filled area: user units where a caller hands it over, twips where a surface draws it.
struct PlotPoint {
    float x = 0, y = 0;
    friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

class PlotSurface {
public:
    virtual ~PlotSurface() = default;

    // User coordinates: (scaleLeft, scaleTop) is the top-left corner of the inner area, scaleWidth and
    // scaleHeight its extent (a negative scaleHeight makes Y grow upwards). A concrete surface starts scaled in
    // twips: it calls resetToTwips() once it knows its size (the base cannot, its size being virtual).
    float scaleLeft() const { return scaleLeft_; }
    float scaleTop() const { return scaleTop_; }
    float scaleWidth() const { return scaleWidth_; }
    float scaleHeight() const { return scaleHeight_; }
    void setScaleLeft(float v);
    void setScaleTop(float v);
    void setScaleWidth(float v);
    void setScaleHeight(float v);
    // User coordinates with (x1, y1) at the inner top-left corner and (x2, y2) at the bottom-right.
    void setScale(float x1, float y1, float x2, float y2);
    // Back to twips: origin at the inner top-left corner, Y downwards.
    void resetToTwips();

    // Outer size in twips (the inner area may be smaller by a border).
    virtual float outerWidth() const = 0;
    virtual float outerHeight() const = 0;

    float currentX() const { return currentX_; }
    float currentY() const { return currentY_; }
    void setCurrentX(float v);
    void setCurrentY(float v);

    Rgb foreColor() const { return foreColor_; }
    void setForeColor(Rgb color);
    DrawStyle drawStyle() const { return drawStyle_; }
    void setDrawStyle(DrawStyle style);

    // When true, what is drawn is kept in a persistent image that survives the window being covered. Surfaces
    // that always keep their image (or have no window) just remember the flag.
    bool persistent() const { return autoRedraw_; }
    void setPersistent(bool on);

    // Ends the document and sends the page (a printer); surfaces with nothing to send succeed at once.
    // False when the page could not be sent.
    virtual bool finish() { return true; }

    // The font for text drawn and measured from now on. A surface may substitute the closest font it has;
    // fontName() reports the one it chose.
    virtual void setFont(const std::string& name, float sizePoints, bool bold = false) = 0;
    virtual std::string fontName() const = 0;
    virtual float fontSize() const = 0;

    // Line (x1, y1)-(x2, y2) in user units, in `color` or else foreColor, in the current DrawStyle; with
    // `box` the outline of the rectangle with those corners.
    void line(float x1, float y1, float x2, float y2, std::optional<Rgb> color = std::nullopt, bool box = false);

    // Fills the polygon with corners `points` (user units, in order; closed from the last to the first) in
    // `color`, without an outline, whatever the DrawStyle. Fewer than three corners, or a corner the scale
    // cannot map, fill nothing. The caller clips the polygon: a surface fills what it is given.
    void polygon(std::span<const PlotPoint> points, Rgb color);

    // Draws the text with its top-left corner at the current position. Ending the line moves currentX to
    // scaleLeft and currentY down one text line; otherwise currentX moves to just after the text.
    void printText(std::string_view text, bool endLine = true);

    // Extent of the text in user units in the current font; signs follow the scale (negative height when
    // Y grows upwards).
    float textWidth(std::string_view text) const;
    float textHeight(std::string_view text) const;

    // Clears to the background and puts the text position at the top-left corner.
    void clear();

    // Twips <-> user units along each axis (positions, relative to the inner top-left corner).
    float twipsToUserX(float twips) const;
    float twipsToUserY(float twips) const;
    float userToTwipsX(float x) const;
    float userToTwipsY(float y) const;

protected:
    // What a caller set, told after the change so that the new state can be read: for surfaces that log every
    // call made on them (the tests' recording surface). A surface that only draws ignores it.
    enum class Setting { Scale, currentX, currentY, foreColor, DrawStyle, persistent };
    virtual void settingChanged(Setting /*what*/) {}
    // Every Print, told before anything is drawn (an empty text that only ends the line included).
    virtual void printing(std::string_view /*text*/, bool /*endLine*/) {}

    // Size of the inner (drawable) area in twips.
    virtual float innerWidth() const = 0;
    virtual float innerHeight() const = 0;

    // Device operations, in twips from the inner top-left corner, Y downwards.
    virtual void drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) = 0;
    virtual void drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) = 0;
    virtual void drawText(float x, float y, std::string_view text, Rgb color) = 0;
    virtual void fillPolygon(std::span<const PlotPoint> corners, Rgb color) = 0;
    virtual float textWidthTwips(std::string_view text) const = 0;
    virtual float textHeightTwips(std::string_view text) const = 0;
    virtual void clearDevice() = 0;

private:
    float scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    float currentX_ = 0, currentY_ = 0;
    Rgb foreColor_{};
    DrawStyle drawStyle_ = DrawStyle::Solid;
    bool autoRedraw_ = false;
};

}  // namespace velmarine
