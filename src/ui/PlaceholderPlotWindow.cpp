/*
 * Builds a fixed-size plot window from a design in twips, grown to fit a given screen area, plus
 * the factory that gives each run such a window. Init_SDPBox reuses the placeholder the run holds
 * or makes and attaches a new one, shows it, and scales its box to the run's data. plotBox and
 * showPlotButtons look only for an existing placeholder, and do nothing without one. Closing hides
 * the window instead of destroying it.
 */
#include "ui/PlaceholderPlotWindow.h"

#include "model/SpecData.h"
#include "plot/PlotLayout.h"
#include "ui/PlotBoxWidget.h"
#include "ui/TwipsMapping.h"

#include <QCloseEvent>
#include <QPushButton>

#include <algorithm>
#include <memory>

namespace velmarine::ui {

namespace {

// Design geometry in twips (client area 7605 x 4200).
constexpr TwipsRect kClient{0, 0, 7605, 4200};
// Rects are left, top, width, height in twips, on the 7605 by 4200 design.
constexpr TwipsRect kPlotBox{120, 0, 7335, 3735};
constexpr TwipsRect kClose{600, 3840, 1335, 255};
constexpr TwipsRect kPrint{3960, 3840, 1335, 255};
constexpr TwipsRect kRemove{5640, 3840, 1335, 255};
constexpr const char* kYTitle = " I/F";

}  // namespace

PlaceholderPlotWindow::PlaceholderPlotWindow(std::function<void()> onRemove, const QRect& area)
{
    setObjectName("SpecDataPlotForm");
    const TwipsMapping twips = screenTwips(this);
    // The design, grown to the area given: the box takes the growth, the buttons keep to the bottom row and
    // the right edge.
    const TwipsRect client = area.isEmpty() ? kClient : toTwips(twips, QRect(QPoint(0, 0), area.size()));
    // Only growth counts. For an area 8000 twips wide, dW is 395; a smaller area gives 0, so the
    // window keeps at least its designed size.
    const int dW = std::max(0, client.width - kClient.width);
    const int dH = std::max(0, client.height - kClient.height);
    if (!area.isEmpty()) {
        move(area.topLeft());
    }
    // A fixed size, because this window does no layout on resize.
    setFixedSize(toPixels(twips, {0, 0, kClient.width + dW, kClient.height + dH}).size());
    box_ = new PlotBoxWidget(this);
    box_->setObjectName("plotBox0");
    box_->setToolTip("Left Click & drag to rescale; Right click to reset scale; "
                     "Shift + Right click to reset scale to large settings");
    box_->setBoxGeometry(toPixels(twips, {kPlotBox.left, kPlotBox.top, kPlotBox.width + dW, kPlotBox.height + dH}));
    // Every button moves down by dH. Only those to the right of Close also move right by dW, so
    // Print at 3960 becomes 4355 when dW is 395, and Close stays at 600.
    auto button = [&, dW, dH](const char* name, const char* caption, const char* tip, TwipsRect rect) {
        rect.top += dH;
        if (rect.left > kClose.left) {
            rect.left += dW;
        }
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setGeometry(toPixels(twips, rect));
        // The buttons stay hidden until showButtons().
        b->setVisible(false);
        return b;
    };
    close_ = button("plotButton0", "Close", "Hide this window", kClose);
    print_ = button("plotButton1", "Print...", "Send this plot to a printer", kPrint);
    print_->setEnabled(false);  // printing comes with the full plot window
    remove_ = button("plotButton3", "Remove", "Remove Dataset from list", kRemove);
    connect(close_, &QPushButton::clicked, this, [this] { hide(); });
    // The window's connection owns the removal callback from here on.
    connect(remove_, &QPushButton::clicked, this, [onRemove = std::move(onRemove)] { onRemove(); });
}

void PlaceholderPlotWindow::showButtons()
{
    close_->setVisible(true);
    print_->setVisible(true);
    remove_->setVisible(true);
}

void PlaceholderPlotWindow::closeEvent(QCloseEvent* event)
{
    hide();
    // Ignoring the event keeps the widget, and its plot box, alive for the run.
    event->ignore();
}

PlotSurface& PlaceholderPlotWindows::Init_SDPBox(SpecData& run)
{
    // A run with no window, or with a window of another kind, gets null here, so a new placeholder
    // is made and attached.
    auto* window = dynamic_cast<PlaceholderPlotWindow*>(run.SDPF());
    if (window == nullptr) {
        auto made = std::make_unique<PlaceholderPlotWindow>([this, &run] { onRemove_(run); },
                                                            area_ ? area_() : QRect());
        window = made.get();
        run.attachSDPF(std::move(made));
    }
    // Qt reads "[*]" in a title as the modified marker; doubling it makes an identifier's literal
    // "[*]" show.
    window->setWindowTitle(QString::fromStdString(run.ID()).replace("[*]", "[*][*]"));
    window->show();
    // The first layout: the box gets the run's data window with margins for the labels.
    PlotSurface& surface = window->plotBox().surface();
    const PlotScaling& ps = run.PS;
    // SDPScale takes the maximum before the minimum for each axis.
    SDPScale(surface, kYTitle, ps.maxX, ps.minX, ps.maxY, ps.minY);
    return surface;
}

PlotSurface* PlaceholderPlotWindows::plotBox(SpecData& run)
{
    auto* window = dynamic_cast<PlaceholderPlotWindow*>(run.SDPF());
    return window != nullptr ? &window->plotBox().surface() : nullptr;
}

void PlaceholderPlotWindows::showPlotButtons(SpecData& run)
{
    if (auto* window = dynamic_cast<PlaceholderPlotWindow*>(run.SDPF())) {
        window->showButtons();
    }
}

}  // namespace velmarine::ui
