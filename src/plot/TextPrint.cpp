/*
 * Prints a line of coloured text in pieces onto a surface; when buffered for the target, the
 * pieces gather in line_ and go out in one Print call when the line ends.
 */
#include "plot/TextPrint.h"

#include "plot/PlotSurface.h"

namespace velmarine {

void TextPrint::printLineStart(bool doForm, PlotSurface& target, std::string_view text, Rgb colour)
{
    if (buffered(doForm)) {
        // Replaces whatever line_ held; the colour set here is the one the whole buffered line
        // prints in.
        line_.assign(text);
        target.setForeColor(colour);
        return;
    }
    printText(doForm, target, text, colour);
}

void TextPrint::printText(bool doForm, PlotSurface& target, std::string_view text, Rgb colour)
{
    if (buffered(doForm)) {
        line_ += text;
        return;
    }
    target.setForeColor(colour);
    target.Print(text, false);
}

void TextPrint::printLineEnd(bool doForm, PlotSurface& target)
{
    if (buffered(doForm)) {
        // The gathered line goes out with the line-ending flag, and line_ is emptied for the next
        // line.
        target.Print(line_, true);
        line_.clear();
        return;
    }
    target.Print({}, true);
}

}  // namespace velmarine
