#pragma once

// A plot surface that draws into a persistent image: the screen plot box's AutoRedraw image and PNG export.

#include "ui/PainterSurface.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace velmarine::ui {

class ImageSurface final : public PainterSurface {
public:
    // An image of `pixels` at `dpi` dots per inch (96 makes 15 twips a pixel, as on a usual screen), white.
    explicit ImageSurface(QSize pixels, double dpi = 96.0);
    ~ImageSurface() override;

    // A new, white image of another size (the old contents are dropped; the scale goes back to twips).
    void resize(QSize pixels);
    QSize pixelSize() const { return image_.size(); }
    double dpi() const { return dpi_; }

    // The image as drawn so far.
    const QImage& image() const { return image_; }
    // Writes the image (format from the file name's extension); on failure the reason is in `error`.
    bool save(const QString& path, QString* error = nullptr) const;

    // Called after every change of the image, e.g. to schedule a repaint of the widget that shows it.
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

protected:
    void drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style) override;
    void drawText(float x, float y, std::string_view text, Rgb color) override;
    void clear() override;

private:
    void changed();

    double dpi_;
    QImage image_;
    std::function<void()> changed_;
};

}  // namespace velmarine::ui
