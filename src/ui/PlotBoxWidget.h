#pragma once

// The plot box of a plot window: a widget that shows a persistent image surface (persistent). Everything drawn
// on surface() stays in the image and is repainted from it; clear clears it to white.

#include "ui/ImageSurface.h"

#include <QWidget>

namespace velmarine::ui {

class PlotBoxWidget : public QWidget {
    Q_OBJECT

public:
    explicit PlotBoxWidget(QWidget* parent = nullptr);

    ImageSurface& surface() { return surface_; }
    const ImageSurface& surface() const { return surface_; }

    // Moves and sizes the box, resizing its image at once (a hidden widget gets its resize event only when it
    // is shown, too late for a window that draws right after laying out).
    void setBoxGeometry(const QRect& rect);

    // Puts the image as shown on the clipboard, at its pixel size.
    void copyToClipboard() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitSurface();

    ImageSurface surface_;
};

}  // namespace velmarine::ui
