#pragma once

// PNG files of plot images, made for speed: a plot has white, its line colours and the shades of its text (at most
// 256 colours), so its pixels fit an 8-bit palette exactly. Encoding them ourselves, unfiltered and deflated by
// an encoder made for plots (ui/PlotExportDeflate.h), is several times less work than Qt's writer on the same
// image; the file stays lossless, and its bytes depend only on the image (the palette lists the colours in the
// order they first appear).

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace velmarine::ui {

// The PNG file of `image` (a 32-bit image; its alpha is ignored) with a palette of exactly its colours and its
// resolution (or `dotsPerMeter` when given: an image of device pixels keeps its printed size); empty when the image
// has more than 256 colours.
QByteArray encodePalettePng(const QImage& image, QSize dotsPerMeter = {});

}  // namespace velmarine::ui
