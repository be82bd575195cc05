#pragma once

// The drawing of a database overview: a strip chart of a chosen figure over dataset position (each pixel column
// shows the minimum to maximum of its datasets as a band and their mean as a line, overflows as marks below)
// above a heat map of position × channel with its colour bar. One routine draws the window, PNG and SVG files.

#include "model/OverviewBins.h"

#include <QColor>
#include <QRect>

#include <map>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace velmarine::ui {

enum class StripChoice { DetectorMeans, Minimum, Maximum, Overflows };

// What the user chose to see.
struct OverviewLook {
    PositionRange range;  // the datasets shown
    StripChoice strip = StripChoice::DetectorMeans;
    HeatStatistic heat = HeatStatistic::Maximum;
    std::optional<PositionRange> selection;  // a drag in progress, shaded over both views
};

// Where the parts of an overview go in a drawn area; the strip chart and the heat map share their columns.
struct OverviewGeometry {
    QRect strip;
    QRect heat;
    QRect colourBar;

    static OverviewGeometry of(const QRect& area);
    int columns() const { return strip.width(); }
    // The column under a pixel x, clamped to the columns.
    int columnAt(int x) const;
    // The channel under a pixel y of the heat map, nullopt outside it.
    std::optional<int> channelAt(int y) const;
};

// The colour of a value on the heat map's scale (the low end dark blue, the high end yellow); values outside
// the range take the colour of its end.
QColor heatColour(float value, ValueRange range);

// The series the strip chart draws for a choice, each with its caption and colour.
struct StripSeries {
    Figure figure;
    const char* caption;
    QColor colour;
};
std::vector<StripSeries> stripSeries(StripChoice choice);

// The strip chart's columns kept from one drawing to the next while the same datasets are shown at the same
// width: a window keeps one so that a repaint during a scan bins only the datasets scanned since the last.
class StripColumns {
public:
    // The columns of `figure` over `range`, brought up to date with `done`.
    const std::vector<FigureColumn>& of(std::span<const DatasetFigures> done, PositionRange range, int columns,
                                        Figure figure);
    // Forgets every column (a new overview).
    void clear() { entries_.clear(); }

private:
    struct Entry {
        PositionRange range;
        std::vector<FigureColumn> bins;
    };
    std::map<Figure, Entry> entries_;  // a map: the columns handed out stay where they are when another is added
};

// Draws the overview of `overview` as far as it is done (datasets not yet scanned stay blank) into `area`;
// `kept`, when given, holds the strip chart's columns between drawings of the same overview.
void drawOverview(QPainter& painter, const QRect& area, const DatabaseOverview& overview, const OverviewLook& look,
                  StripColumns* kept = nullptr);

}  // namespace velmarine::ui
