#pragma once

// Saving the plot of a window as it is shown: a PNG of the plot box's image, or the same drawing again as an
// SVG drawing or a one-page PDF of the box's size. The format follows the file name's extension; a name
// without one takes the format of the filter chosen in the save dialog.

#include <QString>

#include <optional>

namespace velmarine {
class TextPrinter;
class Run;
}  // namespace velmarine

namespace velmarine::ui {

class ImageSurface;

enum class PlotFileFormat { Png, Svg, Pdf };

// The save dialog's filter, PNG first.
inline constexpr const char* kPlotFileFilter = "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)";

// The format a file name asks for (case-insensitive extension); nullopt for any other extension.
std::optional<PlotFileFormat> plotFileFormat(const QString& path);

// The file to write for the name chosen in the save dialog with `selectedFilter` chosen there. A name that
// ends in one of the three extensions keeps it, whatever the filter; a name without an extension gets the
// filter's (".png" when the filter is none of the three). Any other extension is kept as typed, and saving refuses it.
QString plotSavePath(const QString& chosen, const QString& selectedFilter);

// The name the save dialog proposes for a run's plot: its identifier, with characters that file systems refuse
// replaced, and ".png".
QString proposedPlotFileName(const QString& runId);
// The same with ".pdf": the name the print dialog proposes for a PDF file.
QString proposedPdfFileName(const QString& runId);
// The same with ".csv": the name the CSV export proposes.
QString proposedCsvFileName(const QString& runId);

// Writes the run's plot as the box shows it (the box holds the run's drawing at its recorded scale). The
// run's scale state is not changed. The file is replaced only once it is complete: a failure leaves an
// existing file as it was. An empty result on success, else the reason.
QString saveShownPlot(const Run& run, TextPrinter& text, bool noiseBand, const ImageSurface& box, const QString& path);

}  // namespace velmarine::ui
