#pragma once

// Prints a run's statistics table (model/StatisticsTable.h) onto a surface through the text output: every
// line starts at the CurrentX the caption found, the header and the note in colour 0, each series row in its
// series colour. The drawing pipeline calls it right after the title, with CurrentX at the plot's left edge.

namespace velmarine {

class PlotSurface;
class SpecData;
class TextPrint;

// doForm: true for a plot window's box, false for the printer (where the printer workaround of `textPrint`
// may apply).
void statisticsCaption(const SpecData& run, TextPrint& textPrint, bool doForm, PlotSurface& useObj);

}  // namespace velmarine
