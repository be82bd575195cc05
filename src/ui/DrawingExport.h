#pragma once

// Saving any drawing of a plot box as it is shown: a PNG of the box's image, or the same drawing again as an
// SVG drawing or a one-page PDF of the box's size, written beside the target and put in its place once
// complete. The drawing is a callback, so that every window that draws on a box saves the same way.

#include <QString>

#include <functional>

namespace velmarine {
class PlotSurface;
}

namespace velmarine::ui {

class ImageSurface;

// Writes `path` (format from its extension: .png, .svg or .pdf) from `box`; `draw` draws the plot onto a
// cleared surface of the box's size and font (SVG, PDF), false when it could not. `title` names the document. An empty
// result on success, else the reason; a failure leaves an existing file as it was.
QString saveDrawing(const ImageSurface& box, const QString& path, const QString& title,
                    const std::function<bool(PlotSurface&)>& draw);

}  // namespace velmarine::ui
