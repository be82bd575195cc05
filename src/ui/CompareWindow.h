#pragma once

// The compare window: several runs in one plot (plot/Overlay), with the zoom, resets, print, save and copy of a
// run's plot window, an offset step for stacked curves and the noise band option. CompareWindows keeps the
// open ones and drops from them the runs that leave the run list.

#include "plot/Overlay.h"
#include "ui/PlotBoxWidget.h"
#include "ui/RescaleDrag.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDoubleSpinBox;
class QRubberBand;

namespace velmarine {
class PlotContext;
}

namespace velmarine::ui {

class FileDialog;
class PrintJob;

// What compare windows need from the program.
struct CompareServices {
    // Messages and the text output (the main window's).
    std::function<PlotContext&()> application;
    // The program's print job (its printer setup and protected files); nullptr for one of the windows' own.
    PrintJob* printJob = nullptr;
    // The save dialog; nullptr for Qt's own.
    FileDialog* fileDialog = nullptr;
};

class CompareWindow final : public QWidget {
    Q_OBJECT
public:
    // The window's caption and its offset box's label.
    static constexpr const char* kCaption = "Compare Runs";
    static constexpr const char* kOffsetLabel = "Offset step:";

    // A window over the first kMaxOverlayRuns runs, closed and deleted when its last run goes. The runs are not
    // owned: the owner removes a run (removeRun) before it is destroyed. `services` must outlive the window.
    CompareWindow(const CompareServices& services, const std::vector<const Run*>& runs, bool noiseBand);
    ~CompareWindow() override;

    const Overlay& overlay() const { return overlay_; }
    PlotBoxWidget& plotBox() { return *box_; }
    QDoubleSpinBox* offsetBox() const { return offsetBox_; }
    QAction* printAction() const { return printAction_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* copyAction() const { return copyAction_; }
    const RescaleDrag& drag() const { return drag_; }
    bool noiseBand() const { return noiseBand_; }

    // Drops the run and redraws; a window left with no run closes. True when the window showed it.
    bool removeRun(const Run* run);
    void setNoiseBand(bool on);
    // Curve k shifted up by k x step; the window resets to show every curve.
    void setOffsetStep(double step);

    // Mouse handling in the box's user units, buttons and modifiers as RescaleDrag takes them.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y);
    void mouseMove(Qt::MouseButtons held, float x, float y);
    void mouseUp(Qt::MouseButton button, float x, float y);
    void cancelRescale();

    void printPlot();
    void savePlotAs();
    // Puts the plot's image on the clipboard.
    void copyPlot();
    // Draws the overlay into the box again.
    void redraw();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Box;

    void buildActions();
    void syncBand();

    const CompareServices& services_;
    Overlay overlay_;
    bool noiseBand_ = false;
    RescaleDrag drag_;
    PlotBoxWidget* box_ = nullptr;
    QRubberBand* band_ = nullptr;
    QDoubleSpinBox* offsetBox_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    std::unique_ptr<FileDialog> qtFileDialog_;
};

// The open compare windows.
class CompareWindows {
public:
    explicit CompareWindows(CompareServices services);
    ~CompareWindows();
    CompareWindows(const CompareWindows&) = delete;
    CompareWindows& operator=(const CompareWindows&) = delete;

    // Opens and shows a new window over the runs (at most kMaxOverlayRuns are taken); nullptr for no run.
    CompareWindow* open(const std::vector<const Run*>& runs);
    // Drops from every window the runs for which `listed` is false (they left the run list); windows left
    // without runs close.
    void keepListed(const std::function<bool(const Run*)>& listed);
    void setNoiseBand(bool on);
    // The windows still open.
    std::vector<CompareWindow*> windows() const;

private:
    CompareServices services_;
    std::unique_ptr<PrintJob> ownPrintJob_;
    bool noiseBand_ = false;
    std::vector<QPointer<CompareWindow>> windows_;
};

}  // namespace velmarine::ui
