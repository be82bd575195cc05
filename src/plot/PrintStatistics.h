#pragma once

// Prints a run's statistics table (model/StatisticsTable.h) onto a surface through the text output: every
// line starts at the currentX the caption found, the header and the note in colour 0, each series row in its
// series colour. drawRun calls it right after the title, with currentX at the plot's left edge.

namespace velmarine {

class PlotSurface;
class Run;
class TextPrinter;

// doForm: true for a plot window's box, false for the printer (where the printer workaround of `textPrinter`
// may apply).
void printStatistics(const Run& run, TextPrinter& textPrinter, bool doForm, PlotSurface& useObj);

}  // namespace velmarine
