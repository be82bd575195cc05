#include "ui/PlotBoxWidget.h"

#include <QPaintEvent>
#include <QPainter>

namespace velmarine::ui {

PlotBoxWidget::PlotBoxWidget(QWidget* parent) : QWidget(parent), surface_(QWidget::size(), QWidget::logicalDpiX())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_.setFont(kFontName, kFontSize, kFontBold);
    surface_.setChangedHandler([this] { update(); });
}

void PlotBoxWidget::setBoxGeometry(const QRect& rect)
{
    setGeometry(rect);
    fitSurface();
}

void PlotBoxWidget::fitSurface()
{
    if (surface_.pixelSize() != size()) {
        surface_.resize(size());
    }
}

void PlotBoxWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_.image(), event->rect());
}

void PlotBoxWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitSurface();
}

}  // namespace velmarine::ui
