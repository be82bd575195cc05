#pragma once

// Drawing runs into files for `velmarine-cli plot`: a run as the plot window shows it (SVG) or as the printer
// prints it (PDF), and every dataset in one plot as the compare window shows or prints it.

#include "cli/Cli.h"
#include "plot/TextPrinter.h"

#include <QSize>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {
class Database;
class PlotSurface;
class Run;
}  // namespace velmarine

namespace velmarine::ui {
class ImageSurface;
}

namespace velmarine::cli {

// The screen's resolution the plot boxes are drawn at.
inline constexpr double kScreenDpi = 96.0;

enum class Format { Png, Svg, Pdf };

// What every file of a run is drawn with: the text output (no printer workaround) and the noise band option.
struct FileDrawing {
    TextPrinter text;
    bool noiseBand = false;
};

// A run made from dataset n as acquisition makes it, with the default window for yScal; nullptr (and a
// message) when the dataset cannot be read.
std::unique_ptr<Run> runFromDataset(Database& database, int n, std::int32_t runNumber, float yScal, Io& io,
                                    std::string_view command);

void useBoxFont(PlotSurface& box);

// Draws one run into `file` as an SVG drawing or a PDF page; the message for a file not written, else empty.
// `box` is the plot box of the PDF pages' windows, made on first use and kept from one run to the next as a
// plot window keeps its box.
std::string writeVectorFile(Run& run, Format format, const std::string& file, QSize pixels, FileDrawing& drawing,
                            std::optional<ui::ImageSurface>& box);

// Every dataset in one plot (--overlay): one file, drawn as the compare window shows it (PNG, SVG) or prints
// it (PDF).
int plotOverlay(Database& database, FileDrawing& drawing, const std::vector<int>& datasets, const std::string& file,
                Format format, QSize pixels, const std::optional<std::array<double, 4>>& corners, float offsetStep,
                Io& io);

}  // namespace velmarine::cli
