/*
 * Shows an ImageSurface inside a widget. Drawing on the surface calls its changed handler, which
 * schedules a repaint, and paintEvent copies the image. Every geometry change refits the image to
 * the widget's size and device pixel ratio.
 */
#include "ui/PlotBoxWidget.h"
#include "plot/PlotStyle.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

namespace velmarine::ui {

PlotBoxWidget::PlotBoxWidget(QWidget* parent)
    : QWidget(parent), surface_(QWidget::size(), QWidget::logicalDpiX(), QWidget::devicePixelRatioF())
{
    // The image covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.setFont(kPlotFontName, kPlotFontSize, kPlotFontBold);
    surface_.setChangedHandler([this] { update(); });
}

void PlotBoxWidget::setBoxGeometry(const QRect& rect)
{
    setGeometry(rect);
    fitSurface();
}

void PlotBoxWidget::copyToClipboard() const
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setImage(surface_.image());
    }
}

void PlotBoxWidget::fitSurface()
{
    // The image has the screen's device pixels, so that the plot is as sharp as the rest of the window.
    if (surface_.pixelSize() != size() || surface_.devicePixelRatio() != devicePixelRatioF()) {
        surface_.resize(size(), devicePixelRatioF());
    }
}

void PlotBoxWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Clipping to the event's region redraws only the part Qt marked as needing paint.
    painter.setClipRegion(event->region());
    painter.drawImage(QPointF(0, 0), surface_.image());
}

void PlotBoxWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitSurface();
}

}  // namespace velmarine::ui
