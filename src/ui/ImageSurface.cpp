#include "ui/ImageSurface.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace velmarine::ui {

namespace {

int dotsPerMeter(double dpi)
{
    return static_cast<int>(std::lround(dpi / 0.0254));
}

// The image with a palette of exactly its colours, when it has at most 256 (a plot has white, its line colours
// and the shades of its text): the same pixels, but a PNG a third of the work and half the size. Null when the
// image has more colours.
QImage exactPalette(const QImage& image)
{
    QImage indexed(image.size(), QImage::Format_Indexed8);
    QHash<QRgb, uchar> index;
    QList<QRgb> table;
    const int width = image.width(), height = image.height();
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        QRgb last = 0;
        uchar lastIndex = 0;
        bool haveLast = false;
        for (int x = 0; x < width; ++x) {
            const QRgb colour = in[x] | 0xff000000u;
            if (!haveLast || colour != last) {
                const auto it = index.constFind(colour);
                if (it != index.cend()) {
                    lastIndex = *it;
                } else if (table.size() < 256) {
                    lastIndex = static_cast<uchar>(table.size());
                    index.insert(colour, lastIndex);
                    table.push_back(colour);
                } else {
                    return {};
                }
                last = colour;
                haveLast = true;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(table);
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    return indexed;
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
    QImageWriter writer(&file, QByteArray());  // the format follows the file name, as for a path
    QImage compact;
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) {
        compact = exactPalette(image_);
    }
    QImage written = compact.isNull() ? image_ : compact;
    // Saved as shown: every device pixel, at the resolution that keeps the plot's printed size.
    written.setDevicePixelRatio(1.0);
    written.setDotsPerMeterX(dotsPerMeter(dpi_ * ratio_));
    written.setDotsPerMeterY(dotsPerMeter(dpi_ * ratio_));
    if (!writer.write(written)) {
        if (error) {
            *error = writer.errorString();
        }
        return false;
    }
    // The writer does not look at its last flush: a full disk shows when the file is closed.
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

void ImageSurface::clear()
{
    PainterSurface::clear();
    changed();
}

}  // namespace velmarine::ui
