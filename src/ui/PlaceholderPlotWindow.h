#pragma once

// A stand-in for the run's plot window until the full one (layout on resize, mouse rescaling, printing)
// arrives: a fixed-size window showing the run's plot box with "Close" and "Remove". It implements the
// core's plot-window interfaces and nothing more.

#include "model/PlotWindow.h"
#include "plot/PlotHost.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace velmarine::ui {

class PlotBoxWidget;

class PlaceholderPlotWindow final : public QWidget, public PlotWindow {
    Q_OBJECT
public:
    explicit PlaceholderPlotWindow(std::function<void()> onRemove);

    PlotBoxWidget& plotBox() { return *box_; }
    void showButtons();
    QPushButton* closeButton() const { return close_; }
    QPushButton* removeButton() const { return remove_; }

    bool windowVisible() const override { return isVisible(); }
    bool windowMinimized() const override { return isMinimized(); }
    void showWindow() override { show(); }
    void restoreWindow() override { showNormal(); }
    void bringToFront() override
    {
        raise();
        activateWindow();
    }
    void closeWindow() override { hide(); }

protected:
    // The close box only hides the window: it lives as long as its run.
    void closeEvent(QCloseEvent* event) override;

private:
    PlotBoxWidget* box_;
    QPushButton* close_;
    QPushButton* print_;
    QPushButton* remove_;
};

// Opens placeholder windows for runs. `onRemove` is the main window's removal of a run ("Remove" button).
class PlaceholderPlotWindows final : public PlotWindows {
public:
    explicit PlaceholderPlotWindows(std::function<void(SpecData&)> onRemove) : onRemove_(std::move(onRemove)) {}

    PlotSurface& Init_SDPBox(SpecData& run) override;
    PlotSurface* plotBox(SpecData& run) override;
    void showPlotButtons(SpecData& run) override;

private:
    std::function<void(SpecData&)> onRemove_;
};

}  // namespace velmarine::ui
