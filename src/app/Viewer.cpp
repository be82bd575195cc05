/*
 * Builds the plot-window registry with callbacks that reach the main window through window_, then
 * builds the main window with services pointing at that registry.
 */
#include "app/Viewer.h"

#include "ui/PlotWindowRegistry.h"

namespace velmarine::app {

Viewer::Viewer(MainWindow::Services services, ui::FileDialog* plotFileDialog, ui::PrintDialog* printDialog)
{
    ui::PlotFormServices plotServices;
    // window_ stays null until the last line of the constructor; each callback dereferences it
    // only when it is called.
    plotServices.application = [this]() -> PlotContext& { return window_->plotContext(); };
    plotServices.removeRun = [this](Run& run) { window_->removeRun(&run); };
    plotServices.placeBeside([this]() -> const QWidget* { return window_.get(); });
    plotServices.protectedFiles = [this] { return window_->protectedFiles(); };
    plotServices.fileDialog = plotFileDialog;
    plotServices.folders = ui::FolderMemory(services.settingsFile);
    plotServices.printDialog = printDialog;
    plotWindows_ = std::make_unique<ui::PlotWindowRegistry>(std::move(plotServices));
    services.plotWindows = plotWindows_.get();
    window_ = std::make_unique<MainWindow>(std::move(services));
}

Viewer::~Viewer() = default;

}  // namespace velmarine::app
