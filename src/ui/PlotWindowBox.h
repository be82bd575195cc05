#pragma once

// The plot window's drawing area: the plot box reporting the mouse in its user units (data units), and the rubber
// band of the mouse rescaling drawn over it.

#include "ui/PlotBoxWidget.h"

#include <QSizeF>
#include <QWidget>

namespace velmarine::ui {

class PlotWindow;
class RescaleDrag;

// The plot box: the persistent image of the plot, reporting presses, moves (with or without a button held, for the
// cursor read-out) and releases to its window in the box's user units, and the mouse leaving it.
class MousePlotBox final : public PlotBoxWidget {
public:
    explicit MousePlotBox(PlotWindow& window);

    // The smallest plot, in twips, the box's font leaves room for: the margins for the texts round the frame
    // and three lines of data.
    QSizeF smallestPlotTwips() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    float userX(const QMouseEvent* event) const;
    float userY(const QMouseEvent* event) const;

    PlotWindow& window_;
};

// `rescaleBox`: the rubber band, an unfilled outline above the plot. It is a child of the box, so hiding it shows
// the plot's image again and leaves no trace.
class RescaleBox final : public QWidget {
public:
    explicit RescaleBox(MousePlotBox& box);

    // Shows the drag's band where it lies on the box's present scale; hidden when no drag is in progress.
    void follow(const RescaleDrag& drag);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MousePlotBox& box_;
};

}  // namespace velmarine::ui
