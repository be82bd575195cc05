#pragma once

// A plot surface that writes an SVG file (vector export). The file is complete once finish() returns.

#include "ui/PainterSurface.h"

#include <QBuffer>
#include <QFile>
#include <QSize>
#include <QString>
#include <QSvgGenerator>

namespace velmarine::ui {

class SvgSurface final : public PainterSurface {
public:
    // A drawing of `pixels` at `dpi` (the same geometry as an image of that size) written to `path`.
    SvgSurface(const QString& path, QSize pixels, double dpi = 96.0, const QString& title = {});
    ~SvgSurface() override;

    // False (with errorString()) when the file could not be created or written.
    bool ok() const { return error_.isEmpty(); }
    const QString& errorString() const { return error_; }

    // Finishes and closes the file.
    bool finish() override;

private:
    QFile file_;
    // The drawing is kept in memory and written in one go: a write cut short (a full disk) then shows.
    QBuffer drawing_;
    QSvgGenerator generator_;
    QString error_;
    bool ended_ = false;
};

}  // namespace velmarine::ui
