#pragma once

// A stand-in for the run's plot window until the full one (layout on resize, mouse rescaling, printing)
// arrives: a fixed-size window showing the run's plot box with "Close" and "Remove". It implements the
// core's plot-window interfaces and nothing more.

#include "model/PlotWindow.h"
#include "plot/PlotHost.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QPushButton;

namespace velmarine::ui {

class PlotBoxWidget;

class PlaceholderPlotWindow final : public QWidget, public PlotWindow {
    Q_OBJECT
public:
    // `area` is where the window goes (pixels, client area); an empty one leaves the designed size.
    PlaceholderPlotWindow(std::function<void()> onRemove, const QRect& area);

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

// Opens placeholder windows for runs. `onRemove` is the main window's removal of a run ("Remove" button);
// `area`, when given, says where a new window goes (the free part of the screen beside the main window).
class PlaceholderPlotWindows final : public PlotWindows {
public:
    explicit PlaceholderPlotWindows(std::function<void(SpecData&)> onRemove, std::function<QRect()> area = {})
        : onRemove_(std::move(onRemove)), area_(std::move(area))
    {
    }

    PlotSurface& Init_SDPBox(SpecData& run) override;
    PlotSurface* plotBox(SpecData& run) override;
    void showPlotButtons(SpecData& run) override;

private:
    std::function<void(SpecData&)> onRemove_;
    std::function<QRect()> area_;
};

}  // namespace velmarine::ui
