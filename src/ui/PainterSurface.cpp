#include "ui/PainterSurface.h"

#include "ui/FontSubstitutes.h"

#include <QFontInfo>
#include <QPaintDevice>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmarine::ui {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// The font a new picture box or printer starts with.
constexpr const char* kDefaultFont = "MS Sans Serif";
constexpr float kDefaultFontSize = 8.25f;
// Lines are cut to the target plus this margin (device pixels) before they reach the painter, so that far-off
// coordinates never reach the rasteriser.
constexpr double kClipMargin = 8.0;

QColor toQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// Liang-Barsky: cuts the segment a-b to the rectangle; false when nothing of it is inside.
bool clipToRect(QPointF& a, QPointF& b, const QRectF& r)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

}  // namespace

PainterSurface::PainterSurface()
{
    applyFont(kDefaultFont, kDefaultFontSize, false);
}

PainterSurface::~PainterSurface()
{
    if (painter_.isActive()) {
        painter_.end();
    }
}

bool PainterSurface::begin(QPaintDevice* device, QSizeF innerPixels, QSizeF outerPixels, double dpiX, double dpiY,
                           const LineLook& look)
{
    if (painter_.isActive()) {
        painter_.end();
    }
    device_ = device;
    look_ = look;
    pxPerTwipX_ = dpiX / kTwipsPerInch;
    pxPerTwipY_ = dpiY / kTwipsPerInch;
    innerPixels_ = innerPixels;
    innerWidth_ = static_cast<float>(innerPixels.width() / pxPerTwipX_);
    innerHeight_ = static_cast<float>(innerPixels.height() / pxPerTwipY_);
    outerWidth_ = static_cast<float>(outerPixels.width() / pxPerTwipX_);
    outerHeight_ = static_cast<float>(outerPixels.height() / pxPerTwipY_);
    pen_.reset();
    // Metrics follow the device's resolution from now on.
    metrics_.emplace(font_, device_);
    resetToTwips();
    if (!painter_.begin(device)) {
        return false;
    }
    painter_.setRenderHint(QPainter::Antialiasing, !look_.crisp);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setFont(font_);
    painter_.setBrush(Qt::NoBrush);
    return true;
}

bool PainterSurface::end()
{
    return painter_.isActive() ? painter_.end() : true;
}

void PainterSurface::setFont(const std::string& name, float sizePoints, bool bold)
{
    applyFont(name, sizePoints, bold);
}

void PainterSurface::applyFont(const std::string& name, float sizePoints, bool bold)
{
    font_ = resolveFont(name, sizePoints, bold);
    fontSize_ = sizePoints;
    metrics_.emplace(font_, device_);
    if (painter_.isActive()) {
        painter_.setFont(font_);
    }
}

std::string PainterSurface::fontName() const
{
    return QFontInfo(font_).family().toStdString();
}

QPointF PainterSurface::toPixels(float tx, float ty) const
{
    return {tx * pxPerTwipX_, ty * pxPerTwipY_};
}

void PainterSurface::usePen(Rgb color, DrawStyle style)
{
    if (pen_ && pen_->first == color && pen_->second == style) {
        return;
    }
    QPen pen(toQColor(color));
    // Cosmetic: one device pixel (or the whole pixels of the ratio), a hairline on paper.
    const double crispWidth = std::floor(look_.ratio);
    pen.setWidthF(look_.crisp && crispWidth > 1 ? crispWidth : 0);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);  // both end points drawn: boxes close, ticks reach their ends
    if (style == DrawStyle::Dotted) {
        pen.setDashPattern({look_.dotPixels, 2 * look_.dotPixels});
    }
    painter_.setPen(pen);
    pen_ = std::pair(color, style);
}

void PainterSurface::lineInPixels(QPointF a, QPointF b)
{
    const QRectF area(-kClipMargin, -kClipMargin, innerPixels_.width() + 2 * kClipMargin,
                      innerPixels_.height() + 2 * kClipMargin);
    if (!clipToRect(a, b, area)) {
        return;
    }
    if (look_.crisp) {
        // The painter fills the pixels a line of its width covers; half that width more makes them the
        // nearest ones.
        const double half = std::max(1.0, std::floor(look_.ratio)) / (2 * look_.ratio);
        a += QPointF(half, half);
        b += QPointF(half, half);
    }
    painter_.drawLine(a, b);
}

void PainterSurface::drawLine(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    if (!painter_.isActive()) {
        return;
    }
    usePen(color, style);
    lineInPixels(toPixels(x1, y1), toPixels(x2, y2));
}

void PainterSurface::drawRect(float x1, float y1, float x2, float y2, Rgb color, DrawStyle style)
{
    if (!painter_.isActive()) {
        return;
    }
    usePen(color, style);
    const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    lineInPixels(a, QPointF(b.x(), a.y()));
    lineInPixels(QPointF(b.x(), a.y()), b);
    lineInPixels(b, QPointF(a.x(), b.y()));
    lineInPixels(QPointF(a.x(), b.y()), a);
}

void PainterSurface::drawText(float x, float y, std::string_view text, Rgb color)
{
    if (!painter_.isActive()) {
        return;
    }
    painter_.setPen(toQColor(color));
    pen_.reset();
    const QPointF topLeft = toPixels(x, y);
    painter_.drawText(QPointF(topLeft.x(), topLeft.y() + metrics_->ascent()),
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void PainterSurface::fillPolygon(std::span<const PlotPoint> corners, Rgb color)
{
    if (!painter_.isActive()) {
        return;
    }
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(corners.size()));
    for (const PlotPoint& c : corners) {
        polygon << toPixels(c.x, c.y);
    }
    // Filled without an outline and without antialiasing on crisp targets, so that neighbouring pieces meet
    // without seams and the fill ends on the pixels the frame's lines pass through.
    const QPen pen = painter_.pen();
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(toQColor(color));
    painter_.drawPolygon(polygon);
    painter_.setBrush(Qt::NoBrush);
    painter_.setPen(pen);
}

float PainterSurface::textWidthTwips(std::string_view text) const
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<float>(metrics_->horizontalAdvance(s) / pxPerTwipX_);
}

float PainterSurface::textHeightTwips(std::string_view) const
{
    // One text line, whatever the text: what Print moves down by.
    return static_cast<float>(metrics_->height() / pxPerTwipY_);
}

void PainterSurface::clearDevice()
{
    if (painter_.isActive()) {
        painter_.fillRect(QRectF(QPointF(0, 0), innerPixels_), Qt::white);
    }
}

}  // namespace velmarine::ui
