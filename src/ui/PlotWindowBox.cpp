#include "ui/PlotWindowBox.h"

#include "model/StatisticsTable.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowLayout.h"
#include "ui/RescaleDrag.h"
#include "ui/TwipsMapping.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace velmarine::ui {

MousePlotBox::MousePlotBox(PlotWindow& window) : PlotBoxWidget(&window), window_(window)
{
    setMouseTracking(true);
}

QSizeF MousePlotBox::smallestPlotTwips() const
{
    // Down: the plot's margins (five text lines above the frame, fourteen and a half below it for the numbers,
    // the axis title, "Spectral Plot" and the statistics table) and three lines of data between them.
    const QFontMetricsF metrics(surface().qfont(), &surface().image());
    const double lineTwips = metrics.height() * kTwipsPerInch / surface().dpi();
    const double height = std::ceil(plotform::kMinPlotHeightInLines * lineTwips);
    // Across: the left margin for the y label and numbers, the statistics table's heading (its widest line)
    // and the right margin of one line.
    std::string heading;
    for (const char* label : {"Channel", "Average", "Std dev.", "Min value", "Max value", "% Change"}) {
        heading += statisticsColumn(label);
    }
    const double widthPixels = metrics.horizontalAdvance(QString::fromLatin1(plotform::kYLabelText)) +
                               metrics.horizontalAdvance(QStringLiteral("==65535=")) +
                               metrics.horizontalAdvance(QString::fromStdString(heading)) + metrics.height();
    return {std::ceil(widthPixels * kTwipsPerInch / surface().dpi()), height};
}

float MousePlotBox::userX(const QMouseEvent* event) const
{
    return surface().twipsToUserX(static_cast<float>(event->position().x() * kTwipsPerInch / surface().dpi()));
}

float MousePlotBox::userY(const QMouseEvent* event) const
{
    return surface().twipsToUserY(static_cast<float>(event->position().y() * kTwipsPerInch / surface().dpi()));
}

void MousePlotBox::mousePressEvent(QMouseEvent* event)
{
    window_.plotBox_MouseDown(event->button(), event->modifiers(), userX(event), userY(event));
}

void MousePlotBox::mouseMoveEvent(QMouseEvent* event)
{
    window_.plotBox_MouseMove(event->buttons(), userX(event), userY(event));
}

void MousePlotBox::mouseReleaseEvent(QMouseEvent* event)
{
    window_.plotBox_MouseUp(event->button(), userX(event), userY(event));
}

void MousePlotBox::leaveEvent(QEvent* event)
{
    PlotBoxWidget::leaveEvent(event);
    window_.plotBox_MouseLeave();
}

RescaleBox::RescaleBox(MousePlotBox& box) : QWidget(&box), box_(box)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void RescaleBox::follow(const RescaleDrag& drag)
{
    if (!drag.dragging()) {
        hide();
        return;
    }
    setGeometry(bandPixels(box_.surface(), drag.band()));
    show();
    raise();
    update();
}

void RescaleBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect outline = rect().adjusted(0, 0, -1, -1);
    // White under black dashes: visible on the white box and on the black curve alike.
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(outline);
    QPen dashes(Qt::black, 0);
    dashes.setDashPattern({3, 3});
    painter.setPen(dashes);
    painter.drawRect(outline);
}

}  // namespace velmarine::ui
