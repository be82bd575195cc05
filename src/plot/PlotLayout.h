#pragma once

// The scale that maps a run's data rectangle onto a surface with margins for the labels, shared by the plot
// box on screen and the printed page.

#include <string_view>

namespace velmarine {

class PlotSurface;

// Sets the surface's user scale so that x from minX to maxX and y from minY to maxY (y upwards) fill the inner
// plot area: left margin for the y label and the I/F numbers, right margin of one text line, five text lines
// on top and fourteen and a half below (axis numbers, title and the statistics table). The margins follow the
// surface's current font. An empty ylblTxt reserves 200 twips for the label.
//
// The scale stays finite and usable for any input: a data rectangle of no (or negative, or not finite) extent
// is widened about its centre, and a surface too small for its margins gives the data its whole size.
void fitScaleToData(PlotSurface& device, std::string_view ylblTxt, float maxX, float minX, float maxY, float minY);

}  // namespace velmarine
