#pragma once

// The plot surface over a QPainter: one implementation of lines, dotted lines, text and real font metrics for
// every Qt target (screen image, PNG, SVG, printer or PDF). Device units are twips at the target's own
// resolution; subclasses own the paint device and start and end the painting.

#include "plot/PlotSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QSizeF>

#include <optional>
#include <string>

class QPaintDevice;

namespace velmarine::ui {

class PainterSurface : public PlotSurface {
public:
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;
    ~PainterSurface() override;

    float outerWidth() const override { return outerWidth_; }
    float outerHeight() const override { return outerHeight_; }

    void setFont(const std::string& name, float sizePoints, bool bold = false) override;
    std::string fontName() const override;
    float fontSize() const override { return fontSize_; }
    const QFont& qfont() const { return font_; }

    // False when the target could not be opened for painting (nothing will be drawn).
    bool isActive() const { return painter_.isActive(); }

protected:
    // How lines look on the target: one crisp device pixel (screen, images), or a hairline with dots sized for
    // the eye (paper, vector files), `dotPixels` device pixels long.
    struct LineLook {
        bool crisp = true;
        double dotPixels = 1.0;
        // Crisp lines on a device with `ratio` device pixels to a painter's pixel: as many whole device
        // pixels wide as the ratio holds (at least one).
        double ratio = 1.0;
    };

    PainterSurface();

    // Starts painting on `device`, whose drawable area is `innerPixels` and whose outer size is `outerPixels`
    // (device pixels at `dpiX` by `dpiY` per inch), and puts the scale in twips. False when painting failed.
    bool begin(QPaintDevice* device, QSizeF innerPixels, QSizeF outerPixels, double dpiX, double dpiY,
               const LineLook& look);
    // Ends painting (a printer sends its page, a generator writes its file). False when the device failed.
    bool end();
    QPainter& painter() { return painter_; }

    float innerWidth() const override { return innerWidth_; }
    float innerHeight() const override { return innerHeight_; }
    void drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawText(float x, float y, std::string_view text, Rgb color) override;
    void fillPolygon(std::span<const PlotPoint> corners, Rgb color) override;
    float textWidthTwips(std::string_view text) const override;
    float textHeightTwips(std::string_view text) const override;
    // Fills the drawable area with the white background.
    void clearDevice() override;

private:
    // Not virtual: the constructor sets the first font, before any subclass exists.
    void applyFont(const std::string& name, float sizePoints, bool bold);
    void usePen(Rgb color, DrawStyle style);
    void lineInPixels(QPointF a, QPointF b);
    QPointF toPixels(float tx, float ty) const;

    QPainter painter_;
    QPaintDevice* device_ = nullptr;
    double pxPerTwipX_ = 1.0 / 15, pxPerTwipY_ = 1.0 / 15;
    QSizeF innerPixels_;
    float innerWidth_ = 0, innerHeight_ = 0, outerWidth_ = 0, outerHeight_ = 0;
    LineLook look_;

    float fontSize_ = 0;
    QFont font_;
    std::optional<QFontMetricsF> metrics_;

    // The pen last set, so that runs of lines in one colour do not rebuild it.
    std::optional<std::pair<Rgb, DrawStyle>> pen_;
};

}  // namespace velmarine::ui
