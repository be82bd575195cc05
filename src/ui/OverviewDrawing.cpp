/*
 * Paints the database overview into one area. A strip chart of per-column figures sits on top, a
 * heat map of channel values below it with a colour bar, and a position axis underneath, plus a
 * shaded selection. OverviewGeometry::of splits the area into these rectangles. The drawing
 * functions and the hit tests columnAt and channelAt read the same geometry, so a click lands on
 * what was drawn there. Datasets are binned into geometry.columns() columns, each drawn one pixel
 * wide. The strip's bins can be kept in a StripColumns between paints.
 */
#include "ui/OverviewDrawing.h"

#include "database/DatabaseReader.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace velmarine::ui {

namespace {

// Pixel margins around the charts. The left margin holds value labels and detector names; the
// right one holds the colour bar and its labels.
constexpr int kLeftMargin = 78;
constexpr int kRightMargin = 96;
constexpr int kTopMargin = 22;
// Vertical space between the strip chart and the heat map.
constexpr int kGap = 10;
constexpr int kBottomMargin = 34;
constexpr int kBarWidth = 14;
// Height of the red overflow ticks along the strip's bottom edge.
constexpr int kMarkHeight = 5;

// A dark-to-bright scale that stays readable in grey and for the common colour-vision deficiencies.
constexpr std::array<QRgb, 9> kHeatScale = {0xff440154, 0xff472d7b, 0xff3b528b, 0xff2c728e, 0xff21918c,
                                            0xff28ae80, 0xff5ec962, 0xffaddc30, 0xfffde725};

const QColor kBackground(0xf4, 0xf4, 0xf4);
const QColor kFrame(0x60, 0x60, 0x60);
const QColor kOverflowMark(0xcc, 0x00, 0x00);

// Four significant digits, so 0.5 prints as 0.5 and 12345.6 as 1.235e+04.
QString number(double value)
{
    return QString::number(value, 'g', 4);
}

// Maps a value linearly onto the rect, with low on the bottom row and high on the top, then clamps
// into it. For range 0..10 and a rect from y 20 to 120, value 5 gives 120 - 0.5 * 100 = 70, and
// value 15 clamps to 20.
int yOf(float value, ValueRange range, const QRect& rect)
{
    const double fraction = (static_cast<double>(value) - range.low) / (static_cast<double>(range.high) - range.low);
    const double y = rect.bottom() - fraction * (rect.height() - 1);
    return static_cast<int>(
        std::lround(std::clamp(y, static_cast<double>(rect.top()), static_cast<double>(rect.bottom()))));
}

void drawPositionAxis(QPainter& painter, const OverviewGeometry& geometry, PositionRange range)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // Between 2 and 6 ticks, one more per 140 columns. For 500 columns, 500 / 140 + 1 = 4 ticks,
    // at columns 0, 166, 332 and 499.
    const int ticks = std::max(2, std::min(6, geometry.columns() / 140 + 1));
    const int y = geometry.heat.bottom() + 4;
    for (int t = 0; t < ticks; ++t) {
        const int column = t * (geometry.columns() - 1) / (ticks - 1);
        const PositionRange datasets = columnRange(range, geometry.columns(), column);
        // The last tick shows the last dataset of its column and the others their first, so the
        // axis ends on the range's final dataset.
        const int position = t == ticks - 1 ? datasets.last : datasets.first;
        const int x = geometry.strip.left() + column;
        painter.setPen(kFrame);
        painter.drawLine(x, y - 3, x, y);
        const QString text = QString::number(position);
        const int w = metrics.horizontalAdvance(text);
        // Labels are centred on their tick but clamped. They may reach half the left margin, and
        // at most 40 pixels into the right margin.
        const int left =
            std::clamp(x - w / 2, geometry.strip.left() - kLeftMargin / 2, geometry.strip.right() - w + 40);
        painter.drawText(left, y + metrics.ascent() + 1, text);
    }
    const QString title = QStringLiteral("dataset position");
    painter.drawText(geometry.strip.center().x() - metrics.horizontalAdvance(title) / 2, y + 2 * metrics.height() + 1,
                     title);
}

// Draws the chosen series in order: translucent min-max bands, mean lines, overflow marks, the
// frame with low and high labels, and a legend above. Bins come from kept.of, which keeps a
// figure's bins while the range and column count stay the same.
void drawStrip(QPainter& painter, const OverviewGeometry& geometry, const DatabaseOverview& overview,
               const OverviewLook& look, StripColumns& kept)
{
    const QRect& rect = geometry.strip;
    const int columns = geometry.columns();
    const auto done = overview.figures();
    const auto series = stripSeries(look.strip);
    std::vector<const std::vector<FigureColumn>*> binned;
    // The scale covers the bands of most columns; a column with a spike reaches the frame's edge.
    std::vector<float> extremes;
    for (const StripSeries& s : series) {
        // Every series is binned before the scale is chosen. The scale comes from the filled
        // columns of all series, so both detector means share one axis.
        binned.push_back(&kept.of(done, look.range, columns, s.figure));
        for (const FigureColumn& column : *binned.back()) {
            if (column.filled) {
                extremes.push_back(column.minimum);
                extremes.push_back(column.maximum);
            }
        }
    }
    const ValueRange range = typicalRange(std::move(extremes));

    painter.fillRect(rect, Qt::white);
    // Bands first, so that no series' band hides another's mean.
    for (std::size_t s = 0; s < series.size(); ++s) {
        QColor band = series[s].colour;
        band.setAlpha(55);
        painter.setPen(band);
        QVector<QLine> lines;  // one call for all: a call per column costs more than its pixels
        for (int c = 0; c < columns; ++c) {
            const FigureColumn& column = (*binned[s])[static_cast<std::size_t>(c)];
            // A column whose minimum equals its maximum gets no band, only its point on the mean
            // line.
            if (column.filled && column.maximum > column.minimum) {
                lines.append(QLine(rect.left() + c, yOf(column.maximum, range, rect), rect.left() + c,
                                   yOf(column.minimum, range, rect)));
            }
        }
        painter.drawLines(lines);
    }
    for (std::size_t s = 0; s < series.size(); ++s) {
        QPolygon line;
        painter.setPen(QPen(series[s].colour, 1));
        for (int c = 0; c < columns; ++c) {
            const FigureColumn& column = (*binned[s])[static_cast<std::size_t>(c)];
            // The line ends at the first unfilled column; no later column is drawn, even if it is
            // filled.
            if (!column.filled) {
                break;
            }
            // A column whose datasets hold no unclamped value breaks the line.
            if (std::isnan(column.mean)) {
                painter.drawPolyline(line);
                line.clear();
                continue;
            }
            line << QPoint(rect.left() + c, yOf(column.mean, range, rect));
        }
        painter.drawPolyline(line);
    }
    // Overflow marks along the bottom edge: every column holding a dataset with clamped values.
    const auto& overflows = kept.of(done, look.range, columns, Figure::Overflows);
    painter.setPen(kOverflowMark);
    QVector<QLine> marks;
    for (int c = 0; c < columns; ++c) {
        const FigureColumn& column = overflows[static_cast<std::size_t>(c)];
        if (column.filled && column.maximum > 0) {
            marks.append(QLine(rect.left() + c, rect.bottom() - kMarkHeight, rect.left() + c, rect.bottom()));
        }
    }
    painter.drawLines(marks);

    painter.setPen(kFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const QFontMetrics metrics = painter.fontMetrics();
    // The range's bounds are labelled at their rows. Each baseline is clamped so the label's text
    // stays within the strip's height.
    for (const float value : {range.low, range.high}) {
        const QString text = number(value);
        const int y = yOf(value, range, rect);
        painter.drawLine(rect.left() - 4, y, rect.left() - 1, y);
        painter.drawText(rect.left() - 6 - metrics.horizontalAdvance(text),
                         std::clamp(y + metrics.ascent() / 2, rect.top() + metrics.ascent(), rect.bottom()), text);
    }
    // The legend above the chart.
    int x = rect.left();
    // Each legend entry is an 18-pixel swatch, a 4-pixel gap, the caption and 18 pixels of space.
    // The overflow key follows as a small red bar.
    for (const StripSeries& s : series) {
        painter.fillRect(QRect(x, rect.top() - metrics.height() + 2, 18, 3).translated(0, metrics.ascent() / 2),
                         s.colour);
        painter.setPen(kFrame);
        painter.drawText(x + 22, rect.top() - 5, s.caption);
        x += 22 + metrics.horizontalAdvance(s.caption) + 18;
    }
    painter.fillRect(QRect(x, rect.top() - metrics.height() + 2, 3, kMarkHeight + 2), kOverflowMark);
    painter.drawText(x + 8, rect.top() - 5, QStringLiteral("datasets with overflows"));
}

// Bins each column's value per channel into `values`, laid out column by column with kChannels
// values each. Each image row then takes the channel at its share of the height.
void drawHeat(QPainter& painter, const OverviewGeometry& geometry, const DatabaseOverview& overview,
              const OverviewLook& look)
{
    const QRect& rect = geometry.heat;
    const int columns = geometry.columns();
    const std::vector<float> values = binHeatMap(overview, look.range, columns, look.heat);
    const ValueRange range = typicalRange(values);

    // The image at the heat map's own size, row by row from the channel it shows: no scaling when drawn.
    std::array<QRgb, 256> colours{};
    // A 256-entry table of heatColour across the range, so each pixel is a lookup rather than an
    // interpolation.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const float fraction = static_cast<float>(i) / static_cast<float>(colours.size() - 1);
        colours[i] = heatColour(range.low + fraction * (range.high - range.low), range).rgb();
    }
    // For range 0..51 the scale is 5, so value 10.2 picks colours[51]. A zero-width range gives
    // scale 0, and every value takes colours[0].
    const double scale =
        range.high > range.low ? (colours.size() - 1) / (static_cast<double>(range.high) - range.low) : 0;
    std::vector<QRgb> pixels(static_cast<std::size_t>(columns) * kChannels, kBackground.rgb());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const float value = values[i];
        // A NaN value leaves its cell in the background grey.
        if (!std::isnan(value)) {
            const double at = std::clamp((static_cast<double>(value) - range.low) * scale, 0.0, 255.0);
            pixels[i] = colours[static_cast<std::size_t>(std::lround(at))];
        }
    }
    QImage image(columns, rect.height(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        // Rows are split evenly among the channels. With 4 channels and 100 rows, rows 25 to 49
        // show channel 1; the min keeps the last row in range.
        const auto channel = static_cast<std::size_t>(std::min(kChannels - 1, y * kChannels / rect.height()));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::size_t c = 0; c < static_cast<std::size_t>(columns); ++c) {
            line[c] = pixels[c * kChannels + channel];
        }
    }
    painter.drawImage(rect.topLeft(), image);
    painter.setPen(kFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    // The detectors: channel 0 at the top, the InGaAs channels from the middle line down.
    const QFontMetrics metrics = painter.fontMetrics();
    const int middle = rect.top() + rect.height() / 2;
    painter.drawLine(rect.left() - 4, middle, rect.left() - 1, middle);
    const QString ge = QStringLiteral("Ge");
    const QString inGaAs = QStringLiteral("InGaAs");
    painter.drawText(rect.left() - 6 - metrics.horizontalAdvance(ge),
                     rect.top() + rect.height() / 4 + metrics.ascent() / 2, ge);
    painter.drawText(rect.left() - 6 - metrics.horizontalAdvance(inGaAs),
                     rect.top() + 3 * rect.height() / 4 + metrics.ascent() / 2, inGaAs);

    // The colour bar with its range and what the colour shows.
    const QRect& bar = geometry.colourBar;
    // A one-pixel-wide image that drawImage stretches over the bar's width. The top row is the
    // range's high end, and the max keeps a one-row bar from dividing by zero.
    QImage barImage(1, bar.height(), QImage::Format_RGB32);
    for (int y = 0; y < bar.height(); ++y) {
        const float fraction = 1.0f - static_cast<float>(y) / static_cast<float>(std::max(1, bar.height() - 1));
        barImage.setPixel(0, y, heatColour(range.low + fraction * (range.high - range.low), range).rgb());
    }
    painter.drawImage(bar, barImage);
    painter.setPen(kFrame);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    painter.drawText(bar.right() + 4, bar.top() + metrics.ascent(), number(range.high));
    painter.drawText(bar.right() + 4, bar.bottom(), number(range.low));
    const char* statistic = look.heat == HeatStatistic::Mean      ? "mean"
                            : look.heat == HeatStatistic::Maximum ? "maximum"
                                                                  : "minimum";
    painter.drawText(bar.right() + 4, bar.center().y() + metrics.ascent() / 2, QString::fromLatin1(statistic));
}

}  // namespace

// Splits the area after margins and gap: the strip takes two fifths, the heat map the rest, and
// the colour bar sits right of the heat map. For an 800x400 area at the origin, the inner box is
// 626x344 and usable is 334. The strip is 133 rows (y 22 to 154), the heat map starts at 165 with
// 201 rows, and the bar starts at x 715. The max guards keep every rect at least one pixel in a
// tiny area.
OverviewGeometry OverviewGeometry::of(const QRect& area)
{
    const QRect inner = area.adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
    const int width = std::max(1, inner.width());
    const int usable = std::max(2, inner.height() - kGap);
    const int stripHeight = std::max(1, usable * 2 / 5);
    OverviewGeometry geometry;
    geometry.strip = QRect(inner.left(), inner.top(), width, stripHeight);
    geometry.heat = QRect(inner.left(), geometry.strip.bottom() + 1 + kGap, width, std::max(1, usable - stripHeight));
    geometry.colourBar = QRect(geometry.heat.right() + 12, geometry.heat.top(), kBarWidth, geometry.heat.height());
    return geometry;
}

// A point left or right of the strip picks the first or last column, so a drag beyond the chart
// still selects an end.
int OverviewGeometry::columnAt(int x) const
{
    return std::clamp(x - strip.left(), 0, columns() - 1);
}

// Uses the same row-to-channel split as drawHeat, so a click names the channel painted under it.
std::optional<int> OverviewGeometry::channelAt(int y) const
{
    if (y < heat.top() || y > heat.bottom()) {
        return std::nullopt;
    }
    return std::min(kChannels - 1, (y - heat.top()) * kChannels / heat.height());
}

// Interpolates linearly between neighbouring stops of the scale. Fraction 0.3 gives scaled 2.4, so
// 40 % of the way from stop 2 to stop 3. Fraction 1 gives index 7 with t = 1, the last stop. A
// zero or negative span gives the middle colour.
QColor heatColour(float value, ValueRange range)
{
    const double span = static_cast<double>(range.high) - range.low;
    const double fraction = span > 0 ? std::clamp((static_cast<double>(value) - range.low) / span, 0.0, 1.0) : 0.5;
    const double scaled = fraction * (kHeatScale.size() - 1);
    const auto index = std::min(static_cast<std::size_t>(scaled), kHeatScale.size() - 2);
    const double t = scaled - static_cast<double>(index);
    const QColor a(kHeatScale[index]);
    const QColor b(kHeatScale[index + 1]);
    const auto mix = [t](int from, int to) { return static_cast<int>(std::lround(from + t * (to - from))); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

std::vector<StripSeries> stripSeries(StripChoice choice)
{
    switch (choice) {
    case StripChoice::DetectorMeans:
        return {{Figure::GeMean, "Ge mean", QColor(0x00, 0x72, 0xb2)},
                {Figure::InGaAsMean, "InGaAs mean", QColor(0xd5, 0x5e, 0x00)}};
    // Every single-series choice uses the same blue as the first detector series.
    case StripChoice::Minimum: return {{Figure::Minimum, "minimum", QColor(0x00, 0x72, 0xb2)}};
    case StripChoice::Maximum: return {{Figure::Maximum, "maximum", QColor(0x00, 0x72, 0xb2)}};
    case StripChoice::Overflows: return {{Figure::Overflows, "overflows", QColor(0x00, 0x72, 0xb2)}};
    }
    // Reached only for a value outside the enum's listed choices.
    return {};
}

const std::vector<FigureColumn>& StripColumns::of(std::span<const DatasetFigures> done, PositionRange range,
                                                  int columns, Figure figure)
{
    Entry& entry = entries_[figure];
    // A figure's bins are reset to unfilled when the range or column count changes. Otherwise
    // fillFigureColumns works on the bins as they were left.
    if (entry.range != range || entry.bins.size() != static_cast<std::size_t>(columns)) {
        entry.range = range;
        entry.bins.assign(static_cast<std::size_t>(columns), FigureColumn{});
    }
    fillFigureColumns(done, range, figure, entry.bins);
    return entry.bins;
}

void drawOverview(QPainter& painter, const QRect& area, const DatabaseOverview& overview, const OverviewLook& look,
                  StripColumns* kept)
{
    // A paint without `kept` bins into this local StripColumns, starting from scratch each time.
    StripColumns fresh;
    const OverviewGeometry geometry = OverviewGeometry::of(area);
    // The painter's pen, brush and font changes stay inside this call and are undone by the
    // restore.
    painter.save();
    painter.fillRect(area, kBackground);
    // With no datasets, only the background and any selection are drawn.
    if (overview.datasetCount() > 0) {
        drawStrip(painter, geometry, overview, look, kept != nullptr ? *kept : fresh);
        drawHeat(painter, geometry, overview, look);
        drawPositionAxis(painter, geometry, look.range);
    }
    if (look.selection) {
        // The shade spans from the selection's first dataset's column to its last one's, down
        // through both the strip and the heat map.
        const int left = geometry.strip.left() + columnOf(look.range, geometry.columns(), look.selection->first);
        const int right = geometry.strip.left() + columnOf(look.range, geometry.columns(), look.selection->last);
        const QRect shade(left, geometry.strip.top(), right - left + 1,
                          geometry.heat.bottom() - geometry.strip.top() + 1);
        painter.fillRect(shade, QColor(0x30, 0x60, 0xc0, 60));
        painter.setPen(QColor(0x30, 0x60, 0xc0));
        painter.drawRect(shade.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

}  // namespace velmarine::ui
