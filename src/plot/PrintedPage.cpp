/*
 * Lays out a run's printed page. It picks a fixed-pitch font, fits the scale to the run's data
 * window and draws the run as for the printer. It then adds the y label, the title and the credit
 * lines before ending the document. The font is set first so the layout and every text after it
 * are measured in that font.
 */
#include "plot/PrintedPage.h"

#include "model/Run.h"
#include "plot/PlotLayout.h"
#include "plot/PlotSurface.h"
#include "plot/RunDrawing.h"

#include <string>

namespace velmarine {

namespace {

constexpr Rgb kTextColor{1, 1, 1};

}  // namespace

// Tries the fixed-pitch candidates; returns the one the font description keeps (the last one tried).
const char* choosePrinterFont(PlotSurface& printer)
{
    for (const char* candidate : kPrinterFonts) {
        printer.setFont(candidate, kPrinterFontSize, false);
        // A substituted font reports another name and so fails this test.
        if (printer.fontName() == candidate) {
            return candidate;
        }
    }
    return kPrinterFonts.back();
}

void printPageTexts(PlotSurface& printer, const DataWindow& window, const char* fontName, const std::string& title)
{
    printer.setForeColor(kTextColor);
    printer.setCurrentX(printer.scaleLeft());
    printer.setCurrentY((window.maxY + window.minY) / 2);
    printer.printText(kYTitle);

    // The same font description, now bold, for title and credits.
    printer.setFont(fontName, kPrinterFontSize, true);

    // Centred on the data range: with minX 400, maxX 2400 and a title 200 wide, currentX is 1300.
    printer.setCurrentX((window.minX + window.maxX - printer.textWidth(title)) / 2);
    // Offsets are multiples of the text's signed height, so the title sits 2.5 lines from maxY and
    // the credits 1.25 lines, the title beyond the credits.
    printer.setCurrentY(window.maxY - 2.5f * printer.textHeight(title));
    printer.printText(title);

    printer.setCurrentX(window.minX);
    printer.setCurrentY(window.maxY - 1.25f * printer.textHeight(kCreditLine1));
    printer.printText(kCreditLine1);

    printer.setCurrentX(window.maxX - printer.textWidth(kCreditLine2));
    printer.setCurrentY(window.maxY - 1.25f * printer.textHeight(kCreditLine2));
    printer.printText(kCreditLine2);
}

bool printPage(const Run& run, TextPrinter& text, bool noiseBand, PlotSurface& printer)
{
    const char* fontName = choosePrinterFont(printer);
    const DataWindow& shown = run.view.window;
    fitScaleToData(printer, kYTitle, shown.maxX, shown.minX, shown.maxY, shown.minY);
    drawRun(run, printer, text, {DrawTarget::Printer, noiseBand});
    printPageTexts(printer, shown, fontName, run.id());
    return printer.finish();
}

}  // namespace velmarine
