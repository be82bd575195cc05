#include "ui/ImageSurface.h"

#include "ui/PlotExportPng.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace velmarine::ui {

namespace {

int dotsPerMeter(double dpi)
{
    return static_cast<int>(std::lround(dpi / 0.0254));
}

}  // namespace

ImageSurface::ImageSurface(QSize pixels, double dpi, double ratio) : dpi_(dpi)
{
    resize(pixels, ratio);
}

ImageSurface::~ImageSurface()
{
    end();  // before the image goes
}

void ImageSurface::resize(QSize pixels, double ratio)
{
    end();
    ratio_ = ratio > 0 ? ratio : 1.0;
    logicalSize_ = pixels.expandedTo(QSize(1, 1));
    const QSize device(static_cast<int>(std::ceil(logicalSize_.width() * ratio_ - 0.01)),
                       static_cast<int>(std::ceil(logicalSize_.height() * ratio_ - 0.01)));
    image_ = QImage(device, QImage::Format_RGB32);
    // The image's resolution stays the logical one: fonts are sized by it, and the painter scales by the ratio.
    image_.setDotsPerMeterX(dotsPerMeter(dpi_));
    image_.setDotsPerMeterY(dotsPerMeter(dpi_));
    image_.setDevicePixelRatio(ratio_);
    image_.fill(Qt::white);
    const QSizeF size(logicalSize_);
    // Lines one device pixel wide, or as many whole pixels as the ratio holds: crisp at any ratio.
    begin(&image_, size, size, dpi_, dpi_, LineLook{true, 1.0, ratio_});
    changed();
}

bool ImageSurface::save(const QString& path, QString* error) const
{
    QFile file(path);
    // A plot's PNG with a palette of exactly its colours, encoded here (a fraction of the work of Qt's writer);
    // an image of more colours, and every other format, through Qt's writer.
    QByteArray png;
    // Saved as shown: every device pixel, at the resolution that keeps the plot's printed size.
    const int resolution = dotsPerMeter(dpi_ * ratio_);
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
        png = encodePalettePng(image_, QSize(resolution, resolution));
    }
    if (!png.isEmpty()) {
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
            if (error) {
                *error = file.errorString();
            }
            return false;
        }
    } else {
        QImageWriter writer(&file, QByteArray());  // the format follows the file name, as for a path
        QImage written = image_;
        written.setDevicePixelRatio(1.0);
        written.setDotsPerMeterX(resolution);
        written.setDotsPerMeterY(resolution);
        if (!writer.write(written)) {
            if (error) {
                *error = writer.errorString();
            }
            return false;
        }
    }
    // Neither way looks at the last flush: a full disk shows when the file is closed.
    file.close();
    if (file.error() != QFileDevice::NoError) {
        if (error) {
            *error = file.errorString();
        }
        return false;
    }
    return true;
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

void ImageSurface::clearDevice()
{
    PainterSurface::clearDevice();
    changed();
}

}  // namespace velmarine::ui
