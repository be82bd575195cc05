#pragma once

// A plot surface that draws into a persistent image: the screen plot box's persistent image and PNG export.

#include "ui/PainterSurface.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace velmarine::ui {

class ImageSurface final : public PainterSurface {
public:
    // An image of `pixels` at `dpi` dots per inch (96 makes 15 twips a pixel, as on a usual screen), white.
    // `pixels` and `dpi` are logical: a screen with `ratio` device pixels to a logical one gets an image of
    // that many more pixels, drawn at the same logical coordinates, so that it is shown without stretching.
    explicit ImageSurface(QSize pixels, double dpi = 96.0, double ratio = 1.0);
    ~ImageSurface() override;

    // A new, white image of another size or ratio (the old contents are dropped; the scale goes back to twips).
    void resize(QSize pixels, double ratio);
    void resize(QSize pixels) { resize(pixels, ratio_); }
    // The logical size.
    QSize pixelSize() const { return logicalSize_; }
    double dpi() const { return dpi_; }
    double devicePixelRatio() const { return ratio_; }

    // The image as drawn so far, at device pixels.
    const QImage& image() const { return image_; }
    // Writes the image (format from the file name's extension); on failure the reason is in `error`.
    bool save(const QString& path, QString* error = nullptr) const;

    // Called after every change of the image, e.g. to schedule a repaint of the widget that shows it.
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

protected:
    void drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawText(float x, float y, std::string_view text, Rgb color) override;
    void clearDevice() override;

private:
    void changed();

    double dpi_;
    double ratio_ = 1.0;
    QSize logicalSize_;
    QImage image_;
    std::function<void()> changed_;
};

}  // namespace velmarine::ui
