/*
 * Shows several runs in one plot box. CompareWindow owns the Overlay and draws it through the
 * program's text printer. It turns presses, drags and releases in the box into view resets and
 * zooms through RescaleDrag, with a rubber band following the drag. Print, save and copy first end
 * any drag, then send the overlay to a page, a file or the clipboard. CompareWindows creates the
 * windows and hands each a reference to its own CompareServices. It tracks them through QPointer,
 * so deleted windows drop out, and passes run removals and the noise band setting to those still
 * open.
 */
#include "ui/CompareWindow.h"

#include "core/Prompt.h"
#include "model/Run.h"
#include "plot/PlotServices.h"
#include "plot/PlotStyle.h"
#include "ui/DrawingExport.h"
#include "ui/FileDialog.h"
#include "ui/PlotExport.h"
#include "ui/PlotExportDialog.h"
#include "ui/PrintJob.h"
#include "ui/WindowAction.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmarine::ui {

namespace {

// The first size of a compare window's plot, in pixels at 96 dots per inch: room for eight table rows (velmarine-cli
// draws an overlay at this size too).
constexpr int kFirstBoxWidth = 720;
constexpr int kFirstBoxHeight = 480;
// Upper bound of the offset spin box.
constexpr double kMaxOffsetStep = 10;

}  // namespace

// The plot box, reporting the mouse in its user units and redrawing when its size changes.
class CompareWindow::Box final : public PlotBoxWidget {
public:
    Box(CompareWindow& window, QWidget* parent) : PlotBoxWidget(parent), window_(window) { setMinimumSize(320, 240); }

    // Scales the first size by the screen's logical DPI: at 144 DPI the factor is 1.5, giving 1080
    // by 720 pixels.
    QSize sizeHint() const override
    {
        const double scale = logicalDpiX() / 96.0;
        return {static_cast<int>(kFirstBoxWidth * scale), static_cast<int>(kFirstBoxHeight * scale)};
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Positions arrive in pixels; userX and userY convert them before the window sees them.
        window_.mouseDown(event->button(), event->modifiers(), userX(event), userY(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        window_.mouseMove(event->buttons(), userX(event), userY(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        window_.mouseUp(event->button(), userX(event), userY(event));
    }
    void resizeEvent(QResizeEvent* event) override
    {
        PlotBoxWidget::resizeEvent(event);
        // The base handler runs first, then the overlay is drawn again at the box's new size.
        window_.redraw();
    }

private:
    // Pixels become twips at 1440 per inch, which the surface then maps to user units: at 96 DPI,
    // pixel 96 is 1440 twips.
    float userX(const QMouseEvent* event) const
    {
        return surface().twipsToUserX(static_cast<float>(event->position().x() * 1440.0 / surface().dpi()));
    }
    float userY(const QMouseEvent* event) const
    {
        return surface().twipsToUserY(static_cast<float>(event->position().y() * 1440.0 / surface().dpi()));
    }

    CompareWindow& window_;
};

CompareWindow::CompareWindow(const CompareServices& services, const std::vector<const Run*>& runs, bool noiseBand)
    : services_(services), overlay_(runs), noiseBand_(noiseBand)
{
    setObjectName("compareWindow");
    // Closing deletes the window, and with QuitOnClose off it is not counted among the windows
    // whose closing ends the application.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QString::fromLatin1(kCaption));

    box_ = new Box(*this, this);
    box_->setObjectName("comparePlotBox");
    box_->setToolTip(tr("Drag to zoom; right click: whole spectra (Shift: twice as high)"));
    // The band is a child of the box, so its geometry is in the box's pixels.
    band_ = new QRubberBand(QRubberBand::Rectangle, box_);

    offsetBox_ = new QDoubleSpinBox(this);
    offsetBox_->setObjectName("offsetStep");
    offsetBox_->setRange(0, kMaxOffsetStep);
    offsetBox_->setDecimals(3);
    offsetBox_->setSingleStep(0.05);
    offsetBox_->setToolTip(tr("Each curve is drawn this much higher than the one before (0: no offset)"));
    // Each new value restacks the curves and resets the view through setOffsetStep.
    connect(offsetBox_, &QDoubleSpinBox::valueChanged, this, [this](double step) { setOffsetStep(step); });
    auto* offsetLabel = new QLabel(QString::fromLatin1(kOffsetLabel), this);
    offsetLabel->setBuddy(offsetBox_);

    auto* print = new QPushButton(tr("Print..."), this);
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, [this] { printPlot(); });
    auto* close = new QPushButton(tr("Close"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(offsetLabel);
    controls->addWidget(offsetBox_);
    controls->addStretch(1);
    controls->addWidget(print);
    controls->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_, 1);
    layout->addLayout(controls);

    buildActions();
}

CompareWindow::~CompareWindow() = default;

void CompareWindow::buildActions()
{
    auto action = [this](const char* name, const QString& text, const QKeySequence& keys,
                         const std::function<void()>& slot) { return addWindowAction(*this, name, text, keys, slot); };
    printAction_ = action("printAction", tr("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printPlot(); });
    saveAction_ =
        action("saveAction", tr("Save Plot As..."), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { savePlotAs(); });
    copyAction_ = action("copyAction", tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyPlot(); });
    // The close action is not kept; the other three are reachable through their getters.
    action("closeAction", tr("Close"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
}

void CompareWindow::redraw()
{
    ImageSurface& surface = box_->surface();
    // Each redraw starts from a cleared surface.
    surface.clear();
    OverlayLook look;
    look.noiseBand = noiseBand_;
    drawOverlay(surface, overlay_, services_.application().textPrinter(), true, look);
    // The band is brought back in line with the drag's current state after drawing.
    syncBand();
}

bool CompareWindow::removeRun(const Run* run)
{
    // False when the run was not among this window's curves; nothing is redrawn then.
    if (!overlay_.remove(run)) {
        return false;
    }
    if (overlay_.empty()) {
        // With WA_DeleteOnClose set, the window is deleted once closed, so no redraw follows.
        close();
        return true;
    }
    redraw();
    return true;
}

void CompareWindow::setNoiseBand(bool on)
{
    noiseBand_ = on;
    redraw();
}

void CompareWindow::setOffsetStep(double step)
{
    overlay_.setOffsetStep(static_cast<float>(step));
    // Also called from code, not only from the spin box: the box is updated only when it differs,
    // with its signals blocked so that setValue does not call back here.
    if (offsetBox_->value() != step) {
        const QSignalBlocker quiet(offsetBox_);
        offsetBox_->setValue(step);
    }
    // The view is reset so every shifted curve fits: with a step of 0.5, curve 2 is drawn 1.0
    // higher.
    overlay_.resetView(kDefaultMargin);
    redraw();
}

void CompareWindow::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y)
{
    const RescaleDrag::Press press = drag_.mouseDown(button, modifiers, x, y);
    if (press.kind == RescaleDrag::Press::Kind::Reset) {
        // The height scale comes from the press; the box is redrawn only when resetView returns
        // true.
        if (overlay_.resetView(press.yScal)) {
            redraw();
        }
    } else if (press.kind == RescaleDrag::Press::Kind::Anchor) {
        // A new anchor starts a drag, so the band is placed and shown.
        syncBand();
    }
}

void CompareWindow::mouseMove(Qt::MouseButtons held, float x, float y)
{
    // The band moves only when the drag reports a change.
    if (drag_.mouseMove(held, x, y)) {
        syncBand();
    }
}

void CompareWindow::mouseUp(Qt::MouseButton button, float x, float y)
{
    const auto zoom = drag_.mouseUp(button, x, y);
    // Synced before zooming, so the band is hidden whether or not the release produced a zoom.
    syncBand();
    if (zoom && overlay_.zoomTo(zoom->x1, zoom->x2, zoom->y1, zoom->y2)) {
        redraw();
    }
}

void CompareWindow::cancelRescale()
{
    if (drag_.cancel()) {
        syncBand();
    }
}

void CompareWindow::syncBand()
{
    if (!drag_.dragging()) {
        band_->hide();
        return;
    }
    // bandPixels turns the drag's band into pixels of the box's surface.
    band_->setGeometry(bandPixels(box_->surface(), drag_.band()));
    band_->show();
}

void CompareWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken only during a drag; any other key, or Escape with no drag, goes to QWidget.
    if (event->key() == Qt::Key_Escape && drag_.dragging()) {
        cancelRescale();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CompareWindow::printPlot()
{
    // Ends any drag, so its band is not left on screen while the print runs.
    cancelRescale();
    OverlayLook look;
    look.noiseBand = noiseBand_;
    // The page callback holds look by reference, so it is valid only while this call runs;
    // compare.pdf is the suggested file name.
    services_.printJob->print({this, QString::fromLatin1(kOverlayTitle), QStringLiteral("compare.pdf"),
                               [this, &look](PlotSurface& page) {
                                   return printOverlayPage(page, overlay_, services_.application().textPrinter(), look);
                               }},
                              services_.application().prompt());
}

void CompareWindow::savePlotAs()
{
    cancelRescale();
    FileDialog* dialog = services_.fileDialog;
    if (dialog == nullptr) {
        // Each save without an injected dialog makes a new Qt dialog and keeps it in
        // qtFileDialog_, replacing the previous one.
        qtFileDialog_ = std::make_unique<QtFileDialog>(this);
        dialog = qtFileDialog_.get();
    }
    Prompt& prompt = services_.application().prompt();
    OverlayLook look;
    look.noiseBand = noiseBand_;
    // The chosen target first passes the print job's refuse check, with messages through the
    // prompt. The drawing then uses the box's own surface, so the saved image matches the window's
    // view.
    savePlotThroughDialog(
        *dialog, QStringLiteral("compare.png"),
        [this, &prompt](const QString& target) { return services_.printJob->refuse(target, prompt); }, prompt,
        [this, &look](const QString& path) {
            // The drawing leaves the window's view as the box shows it: the same surface size, the same scale.
            return saveDrawing(box_->surface(), path, QString::fromLatin1(kOverlayTitle),
                               [this, &look](PlotSurface& surface) {
                                   drawOverlay(surface, overlay_, services_.application().textPrinter(), true, look);
                                   return true;
                               });
        });
}

void CompareWindow::copyPlot()
{
    cancelRescale();
    // Any drag ends first, so its band does not remain.
    box_->copyToClipboard();
}

CompareWindows::CompareWindows(CompareServices services) : services_(std::move(services))
{
    if (services_.printJob == nullptr) {
        // Without a program print job, one is made and owned here; every window opened by this
        // object then shares it through services_.
        ownPrintJob_ = std::make_unique<PrintJob>(nullptr, nullptr);
        services_.printJob = ownPrintJob_.get();
    }
}

CompareWindows::~CompareWindows()
{
    // Windows still alive are deleted here because each holds a reference to services_, which dies
    // with this object; a null QPointer gives nullptr, and deleting that does nothing.
    for (const auto& window : windows_) {
        delete window.data();
    }
}

CompareWindow* CompareWindows::open(const std::vector<const Run*>& runs)
{
    // Also nullptr for an empty list, since none_of is true when there is nothing to test.
    if (std::none_of(runs.begin(), runs.end(), [](const Run* run) { return run != nullptr; })) {
        return nullptr;
    }
    // Pointers to windows already deleted are pruned before the new one is added.
    std::erase_if(windows_, [](const QPointer<CompareWindow>& window) { return window.isNull(); });
    auto* window = new CompareWindow(services_, runs, noiseBand_);
    windows_.emplace_back(window);
    window->show();
    window->redraw();
    return window;
}

void CompareWindows::keepListed(const std::function<bool(const Run*)>& listed)
{
    for (CompareWindow* window : windows()) {
        std::vector<const Run*> gone;
        // The runs to drop are gathered first, because removeRun changes the overlay's curves
        // while this loop walks them.
        for (const Overlay::Curve& curve : window->overlay().curves()) {
            if (!listed(curve.run)) {
                gone.push_back(curve.run);
            }
        }
        for (const Run* run : gone) {
            window->removeRun(run);
        }
    }
}

void CompareWindows::setNoiseBand(bool on)
{
    // Kept so that windows opened later start with the same setting.
    noiseBand_ = on;
    for (CompareWindow* window : windows()) {
        window->setNoiseBand(on);
    }
}

std::vector<CompareWindow*> CompareWindows::windows() const
{
    std::vector<CompareWindow*> open;
    for (const auto& window : windows_) {
        // Windows that were deleted or are hidden are left out.
        if (!window.isNull() && window->isVisible()) {
            open.push_back(window.data());
        }
    }
    return open;
}

}  // namespace velmarine::ui
