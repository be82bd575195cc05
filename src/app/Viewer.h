#pragma once

// The main window with the plot windows wired to it, as the program, its headless drivers and the tests build
// it: each run's window is placed beside the main window, draws through it, is removed through it and is never
// written over the files it protects.

#include "app/MainWindow.h"

#include <memory>

namespace velmarine::ui {
class FileDialog;
class PlotWindowRegistry;
class PrintDialog;
}  // namespace velmarine::ui

namespace velmarine::app {

class Viewer {
public:
    // The plot windows' own dialogs: nullptr for Qt's. services.plotWindows is set here.
    explicit Viewer(MainWindow::Services services, ui::FileDialog* plotFileDialog = nullptr,
                    ui::PrintDialog* printDialog = nullptr);
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    MainWindow& window() { return *window_; }
    ui::PlotWindowRegistry& plotWindows() { return *plotWindows_; }

private:
    // Declared first: the windows go after the main window that removes runs through them.
    std::unique_ptr<ui::PlotWindowRegistry> plotWindows_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace velmarine::app
