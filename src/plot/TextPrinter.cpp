/*
 * A line begins, takes pieces and ends; on the printer with the workaround on, the pieces collect
 * in line_ and reach the surface through a single printText call.
 */
#include "plot/TextPrinter.h"

#include "plot/PlotSurface.h"

namespace velmarine {

void TextPrinter::beginLine(bool doForm, PlotSurface& target, std::string_view text, Rgb colour)
{
    if (buffered(doForm)) {
        line_.assign(text);
        target.setForeColor(colour);
        return;
    }
    // this-> names the member function, which the parameter called text hides.
    this->text(doForm, target, text, colour);
}

void TextPrinter::text(bool doForm, PlotSurface& target, std::string_view text, Rgb colour)
{
    if (buffered(doForm)) {
        line_ += text;
        return;
    }
    target.setForeColor(colour);
    target.printText(text, false);
}

void TextPrinter::endLine(bool doForm, PlotSurface& target)
{
    if (buffered(doForm)) {
        // Pieces appended after beginLine keep its colour, since text() sets no colour while
        // buffering.
        target.printText(line_, true);
        line_.clear();
        return;
    }
    target.printText({}, true);
}

}  // namespace velmarine
