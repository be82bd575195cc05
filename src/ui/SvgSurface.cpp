#include "ui/SvgSurface.h"

#include <cmath>

namespace velmarine::ui {

SvgSurface::SvgSurface(const QString& path, QSize pixels, double dpi, const QString& title) : file_(path)
{
    pixels = pixels.expandedTo(QSize(1, 1));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = file_.errorString();
        ended_ = true;
        return;
    }
    drawing_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&drawing_);
    generator_.setSize(pixels);
    generator_.setViewBox(QRect(QPoint(0, 0), pixels));
    generator_.setResolution(static_cast<int>(std::lround(dpi)));
    generator_.setTitle(title);
    const QSizeF size(pixels);
    // Vector output: the lines keep their hairline width and the grid its dots at any zoom.
    if (!begin(&generator_, size, size, dpi, dpi, LineLook{false, 1.0})) {
        error_ = QStringLiteral("cannot draw into %1").arg(path);
        ended_ = true;
        return;
    }
    clearDevice();  // the plot box's white background
}

SvgSurface::~SvgSurface()
{
    finish();
}

bool SvgSurface::finish()
{
    if (ended_) {
        return ok();
    }
    ended_ = true;
    end();
    const QByteArray& bytes = drawing_.data();
    const bool written = file_.write(bytes) == bytes.size() && file_.flush();
    // Closing forgets the error of an earlier write.
    if (!written) {
        error_ = file_.error() != QFileDevice::NoError ? file_.errorString() : QStringLiteral("the file was cut short");
    }
    file_.close();
    if (ok() && file_.error() != QFileDevice::NoError) {
        error_ = file_.errorString();
    }
    return ok();
}

}  // namespace velmarine::ui
