#pragma once

// Lines of coloured text printed onto a surface, one piece at a time. Under the printer workaround, on the
// printer (doForm false), each line is assembled and printed in one call, in the colour it was started with,
// for printers that mishandle text printed piece by piece. The main window owns one TextPrinter and passes it
// to whatever prints; the workaround is off until it is switched on.

#include "core/Rgb.h"

#include <string>
#include <string_view>

namespace velmarine {

class PlotSurface;

class TextPrinter {
public:
    void setPrinterWorkaround(bool flag) { workaround_ = flag; }
    bool printerWorkaround() const { return workaround_; }

    // doForm is true when the target is a plot window's box, false for the printer.
    void beginLine(bool doForm, PlotSurface& target, std::string_view text, Rgb colour);
    void text(bool doForm, PlotSurface& target, std::string_view text, Rgb colour);
    void endLine(bool doForm, PlotSurface& target);

private:
    bool buffered(bool doForm) const { return !doForm && workaround_; }

    bool workaround_ = false;
    std::string line_;
};

}  // namespace velmarine
