#include "ui/ImageSurface.h"

#include <QImageWriter>

#include <cmath>

namespace velmarine::ui {

namespace {

int dotsPerMeter(double dpi)
{
    return static_cast<int>(std::lround(dpi / 0.0254));
}

}  // namespace

ImageSurface::ImageSurface(QSize pixels, double dpi) : dpi_(dpi)
{
    resize(pixels);
}

ImageSurface::~ImageSurface()
{
    end();  // before the image goes
}

void ImageSurface::resize(QSize pixels)
{
    end();
    image_ = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.setDotsPerMeterX(dotsPerMeter(dpi_));
    image_.setDotsPerMeterY(dotsPerMeter(dpi_));
    image_.fill(Qt::white);
    const QSizeF size(image_.size());
    begin(&image_, size, size, dpi_, dpi_, LineLook{true, 1.0});
    changed();
}

bool ImageSurface::save(const QString& path, QString* error) const
{
    QImageWriter writer(path);
    if (writer.write(image_)) {
        return true;
    }
    if (error) {
        *error = writer.errorString();
    }
    return false;
}

void ImageSurface::changed()
{
    if (changed_) {
        changed_();
    }
}

void ImageSurface::drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    PainterSurface::drawLine(x1, y1, x2, y2, color, style);
    changed();
}

void ImageSurface::drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    PainterSurface::drawRect(x1, y1, x2, y2, color, style);
    changed();
}

void ImageSurface::drawText(float x, float y, std::string_view text, Rgb color)
{
    PainterSurface::drawText(x, y, text, color);
    changed();
}

void ImageSurface::clear()
{
    PainterSurface::clear();
    changed();
}

}  // namespace velmarine::ui
