#pragma once

// The printed page of a run: the plot as the run draws it, with the y label, the run's ID as a bold title
// centred over the data range and two credit lines above the frame, on one page.

#include <array>
#include <string>

namespace velmarine {

class PlotSurface;
class Run;
class TextPrinter;
struct DataWindow;

// Fixed-pitch fonts tried for the page, in this order; the first whose name the printer reads back exactly is
// kept, else whatever the printer made of the last.
inline constexpr std::array<const char*, 4> kPrinterFonts = {"Courier", "Courier New", "Andale Mono", "Lucida Console"};
// The page's font size: the size of a new font description, which printing never changes.
inline constexpr float kPrinterFontSize = 8.25f;

// The credit lines: the program and its authors, and the source of the data. One starts at the frame's left
// edge and the other ends at its right edge, on one line: together they stay short enough (56 characters) to
// leave a gap on an A5 page.
inline constexpr const char* kCreditLine1 = "Velmarine, by its developers";
inline constexpr const char* kCreditLine2 = "Data: Ge+InGaAs spectrometer";

// Sets the first of kPrinterFonts the printer reads back exactly (else the last) and returns its name.
const char* choosePrinterFont(PlotSurface& printer);

// What the page adds around a plot already drawn for `window`: the y label, `title` bold and
// centred over the data range, and the credit lines above the frame, in `fontName`.
void printPageTexts(PlotSurface& printer, const DataWindow& window, const char* fontName, const std::string& title);

// Prints the run on the printer surface, laid out for its data window with the window's tick spacing, and
// ends the document (after the print dialog, which is the window's). The run's view is not changed. False
// when the page could not be sent.
bool printPage(const Run& run, TextPrinter& text, bool noiseBand, PlotSurface& printer);

}  // namespace velmarine
