#pragma once

// The window that shows one run's plot (`PlotWindow`): the plot box, the "Close", "Print..." and
// "Remove" buttons and the rubber band of the mouse rescaling. A window lives as long as its run (the registry
// owns it and destroys it when the run goes); closing it only hides it. Its geometry rules are
// PlotWindowLayout's, its mouse rules RescaleDrag's; the window applies them. PlotWindowRegistry opens the
// windows for acquisition. The plot box and the rubber band are PlotWindowBox's; the outer size and frame
// (PlotWindowFrame.cpp) and the print and save commands (PlotWindowCommands.cpp) are apart.

#include "plot/PlotServices.h"
#include "ui/PlotBoxWidget.h"
#include "ui/PlotWindowBox.h"
#include "ui/PlotWindowLayout.h"
#include "ui/RescaleDrag.h"
#include "ui/TwipsMapping.h"
#include "ui/WindowFrame.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPushButton;

namespace velmarine::ui {

class FileDialog;
class PrintDialog;
class PlotWindowRegistry;

class PlotWindow final : public QWidget {
    Q_OBJECT
public:
    // Form_Initialize: the controls at their design places, the window placed from the work area and laid
    // out, hidden until open shows it. `owner` must outlive the window.
    explicit PlotWindow(PlotWindowRegistry& owner);
    ~PlotWindow() override;

    // The run shown.
    Run* SD() const { return sd_; }
    void setSD(Run* run) { sd_ = run; }

    // Controls, for acquisition and for tests. plotButton(2) is nullptr: there is no button 2.
    PlotBoxWidget& plotBox() { return *box_; }
    QPushButton* plotButton(int index) const;
    QWidget* rescaleBox() const { return rescaleBox_; }
    QAction* printAction() const { return printAction_; }
    QAction* hideAction() const { return hideAction_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* copyAction() const { return copyAction_; }
    QAction* exportAction() const { return exportAction_; }
    // The cursor read-out in the button row: empty while the mouse is not over the plot.
    QLabel* readout() const { return readout_; }

    const PlotWindowLayout& layoutRules() const { return layout_; }
    const RescaleDrag& drag() const { return drag_; }
    const std::string& yLabelText() const { return yLabelText_; }
    TwipsMapping twips() const { return twips_; }
    // The window's outer geometry in twips, as the rules see it.
    float outerWidthTwips() const;
    float outerHeightTwips() const;
    TwipsRect outerGeometryTwips() const;
    // Gives the window an outer size in twips (as dragging its border would).
    void setOuterSize(float widthTwips, float heightTwips);
    // The title bar and borders counted in the outer size, in pixels: estimated from the style until the
    // window system shows the window with its real frame.
    QSize frameExtra() const { return frame_.extra(); }
    // Counts `frame` (pixels) as the window's frame from now on. A window that still has the outer size it was
    // given keeps it: its client area changes, so that the layout rules hold for the real frame. A window
    // resized since is laid out again for its real outer size. The window does this by itself once, when the
    // window system first shows it.
    void adoptFrame(QSize frame);

    // The resize handler: relayout and, once the run has drawn, redraw (also after a mouse rescale).
    void relayout();
    // The first layout, when the window has had no resize since it was made.
    void ensureFirstLayout();
    // Scales the plot box for the run's data window again and clears it (a window reused for a redraw).
    void rescaleForRun();
    void showButtons();

    // Mouse handlers in the plot box's user units (data units); buttons and modifiers as RescaleDrag takes them.
    void plotBox_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void plotBox_MouseMove(Qt::MouseButtons held, float x, float y);
    void plotBox_MouseUp(Qt::MouseButton button, float x, float y);
    // The mouse left the plot box: the read-out clears.
    void plotBox_MouseLeave();
    // Ends a drag without zooming (Escape).
    void cancelRescale();

    // 0 hides, 1 prints, 3 removes the run.
    void plotButton_Click(int index);
    // "Print...": the print dialog, then the page. Cancelling prints nothing and says nothing.
    void printPlot();
    // Saves the plot as shown to a PNG, SVG or PDF file chosen in a save dialog.
    void savePlotAs();
    // Puts the plot as shown on the clipboard, as an image.
    void copyPlot();
    // Writes the run's samples as CSV to a file chosen in a save dialog.
    void exportCsv();

    void bringToFront();
    // Closing only hides the window; it goes with its run.
    void closeWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // Form_QueryUnload: the user's close only hides the window.
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void buildActions();
    void applyControlGeometry();
    QRect toPixels(const ControlRect& rect) const;
    void redraw();
    void syncRescaleBox();
    // Places the read-out in the button row, or hides it when the gap is too narrow or the buttons are hidden.
    void placeReadout();
    void showReadout(float x, float y);
    void showReadoutText();
    // Adopts the real frame the first time the window system reports it.
    void checkRealFrame();
    // Tells the rules of the frame and the plot's margins, and gives the window system the minimum size.
    void useFrame();

    PlotWindowRegistry& owner_;
    Run* sd_ = nullptr;
    TwipsMapping twips_;
    WindowFrame frame_;
    QPoint placedAt_;  // the outer top-left corner the placement gave, pixels
    // The outer size last set in twips, and the widget size it became: read back exactly while it holds.
    float setWidth_ = 0, setHeight_ = 0;
    QSize setPixels_;
    PlotWindowLayout layout_;
    RepeatedSizeFilter<QSize> grownFrom_;
    QSize laidClient_;  // the client size of the last layout
    RescaleDrag drag_;
    std::string yLabelText_;

    MousePlotBox* box_ = nullptr;
    RescaleBox* rescaleBox_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
    QAction* printAction_ = nullptr;
    QAction* hideAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* exportAction_ = nullptr;
    QLabel* readout_ = nullptr;
    QString readoutText_;  // the read-out's whole text, elided to the label's width when shown
};

}  // namespace velmarine::ui
