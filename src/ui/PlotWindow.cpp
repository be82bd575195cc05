#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"

#include "model/Run.h"
#include "plot/CursorReadout.h"
#include "plot/DefaultView.h"
#include "plot/PlotLayout.h"
#include "plot/RunDrawing.h"
#include "plot/ZoomView.h"
#include "ui/FontSubstitutes.h"
#include "ui/WindowAction.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace velmarine::ui {

namespace {

// The window's own font and the buttons' font.
constexpr const char* kFormFont = "Courier";
constexpr float kFormFontSize = 9.75f;
constexpr const char* kButtonFont = "MS Sans Serif";
constexpr float kButtonFontSize = 8.25f;

}  // namespace

PlotWindow::PlotWindow(PlotWindowRegistry& owner)
    // The window system's frame is not known before the window is shown; the frame of an earlier plot window,
    // or else the style's title bar and borders, stand for it until then.
    : owner_(owner), twips_(screenTwips(this)), frame_(*this, owner.knownFrame())
{
    setObjectName("SpecDataPlotForm");
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(resolveFont(kFormFont, kFormFontSize, false));
    buildControls();
    buildActions();

    resize(twips_.toPixelsX(plotform::kClientWidth), twips_.toPixelsY(plotform::kClientHeight));
    useFrame();

    // Form_Initialize: the tool tip, the reference size, the placement (laid out, not drawn), and then the
    // reference forgotten so that the first resize once shown is the first layout.
    box_->setToolTip(QString::fromLatin1(plotform::kPlotBoxToolTip));
    layout_.beginInitialize(outerWidthTwips(), outerHeightTwips());
    const TwipsRect place = placeNewPlotWindow(owner_.workArea(), owner_.mainLeft(), owner_.mainBottom(),
                                               [this](int top) { return twips_.toTwipsY(twips_.toPixelsY(top)); });
    placedAt_ = QPoint(twips_.toPixelsX(place.left), twips_.toPixelsY(place.top));
    move(placedAt_);
    setOuterSize(static_cast<float>(place.width), static_cast<float>(place.height));
    layout_.endInitialize();
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::buildControls()
{
    box_ = new MousePlotBox(*this);
    box_->setObjectName("plotBox0");
    box_->setBoxGeometry(toPixels(layout_.plotBox()));

    rescaleBox_ = new RescaleBox(*box_);
    rescaleBox_->setObjectName("rescaleBox");
    rescaleBox_->hide();

    const QFont buttonFont = resolveFont(kButtonFont, kButtonFontSize, false);
    for (const PlotButtonDesign& design : plotform::kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(design.caption), this);
        button->setObjectName(QStringLiteral("plotButton%1").arg(design.index));
        button->setToolTip(QString::fromLatin1(design.toolTip));
        button->setFont(buttonFont);
        button->setAutoDefault(false);
        button->setGeometry(toPixels(design.rect));
        // Invisible until the run has drawn into the window.
        button->setVisible(false);
        const int index = design.index;
        connect(button, &QPushButton::clicked, this, [this, index] { plotButton_Click(index); });
        buttons_.at(static_cast<std::size_t>(index)) = button;
    }

    readout_ = new QLabel(this);
    readout_->setObjectName("cursorReadout");
    readout_->setFont(buttonFont);
    readout_->setAlignment(Qt::AlignCenter);
    readout_->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout_->setVisible(false);
}

void PlotWindow::buildActions()
{
    auto action = [this](const char* name, const QString& text, const QKeySequence& keys,
                         const std::function<void()>& slot) { return addWindowAction(*this, name, text, keys, slot); };
    printAction_ = action("printAction", tr("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printPlot(); });
    hideAction_ = action("hideAction", tr("Hide"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { closeWindow(); });
    saveAction_ =
        action("saveAction", tr("Save Plot As..."), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { savePlotAs(); });
    copyAction_ = action("copyAction", tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyPlot(); });
    exportAction_ = action("exportAction", tr("Export Data as CSV..."), QKeySequence(Qt::CTRL | Qt::Key_E),
                           [this] { exportCsv(); });
}

QPushButton* PlotWindow::plotButton(int index) const
{
    if (index < 0 || index >= static_cast<int>(buttons_.size())) {
        return nullptr;
    }
    return buttons_.at(static_cast<std::size_t>(index));
}

QRect PlotWindow::toPixels(const ControlRect& rect) const
{
    // Edges rather than lengths, so that neighbours stay flush whatever the rounding.
    const int left = twips_.toPixelsX(rect.left);
    const int top = twips_.toPixelsY(rect.top);
    const int right = twips_.toPixelsX(rect.left + rect.width);
    const int bottom = twips_.toPixelsY(rect.top + rect.height);
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

void PlotWindow::relayout()
{
    // A size the window system has reported is grown from once: a window manager that refuses (a tiling one)
    // reports it again, and the window is then laid out at the size it has instead of asking for ever.
    const QSize reported = size();
    const bool mayGrow = grownFrom_.mayGrow(reported);
    const PlotWindowLayout::Outcome outcome =
        layout_.onResize(outerWidthTwips(), outerHeightTwips(), isMinimized(), mayGrow);
    if (outcome.step == PlotWindowLayout::Step::Laid || outcome.step == PlotWindowLayout::Step::Redraw ||
        outcome.step == PlotWindowLayout::Step::FirstLayout) {
        laidClient_ = reported;
        if (mayGrow) {
            grownFrom_.clear();
        }
    }
    switch (outcome.step) {
    case PlotWindowLayout::Step::Nothing: return;
    case PlotWindowLayout::Step::FirstLayout:
        yLabelText_ = plotform::kYLabelText;
        if (sd_ != nullptr) {
            const DataWindow& shown = sd_->view.window;
            fitScaleToData(box_->surface(), yLabelText_, shown.maxX, shown.minX, shown.maxY, shown.minY);
        }
        return;
    case PlotWindowLayout::Step::Grow:
        // The resize this causes lays the window out; a size that does not change in pixels is laid out now.
        grownFrom_.grownFrom(reported);
        setOuterSize(outcome.width, outcome.height);
        if (size() == reported) {
            relayout();
        }
        return;
    case PlotWindowLayout::Step::Laid: applyControlGeometry(); return;
    case PlotWindowLayout::Step::Redraw:
        applyControlGeometry();
        redraw();
        return;
    }
}

void PlotWindow::ensureFirstLayout()
{
    if (layout_.refHeight() == 0 && !layout_.initializing()) {
        relayout();
    }
}

void PlotWindow::applyControlGeometry()
{
    box_->setBoxGeometry(toPixels(layout_.plotBox()));
    for (const PlotButtonDesign& design : plotform::kButtons) {
        buttons_.at(static_cast<std::size_t>(design.index))->setGeometry(toPixels(layout_.button(design.index)));
    }
    placeReadout();
}

void PlotWindow::placeReadout()
{
    const auto place = layout_.readoutLabel();
    if (place) {
        readout_->setGeometry(toPixels(*place));
        showReadoutText();
    }
    readout_->setVisible(place.has_value() && buttons_.at(CloseButton)->isVisibleTo(this));
}

void PlotWindow::showReadout(float x, float y)
{
    if (sd_ == nullptr) {
        return;
    }
    readoutText_ = QString::fromStdString(cursorReadoutText(x, y, nearestShownSample(*sd_, x)));
    showReadoutText();
}

void PlotWindow::showReadoutText()
{
    // A narrow gap shows the start of the text (the position under the mouse) rather than spilling over.
    readout_->setText(QFontMetrics(readout_->font()).elidedText(readoutText_, Qt::ElideRight, readout_->width()));
}

void PlotWindow::plotBox_MouseLeave()
{
    readoutText_.clear();
    readout_->clear();
}

void PlotWindow::redraw()
{
    if (sd_ == nullptr) {
        return;
    }
    PlotContext& app = owner_.application();
    drawAsWindow(*sd_, box_->surface(), app.textPrinter(), app.showNoiseBand(), yLabelText_);
    // A band still being dragged follows the new scale.
    syncRescaleBox();
}

void PlotWindow::rescaleForRun()
{
    if (sd_ == nullptr) {
        return;
    }
    const DataWindow& shown = sd_->view.window;
    if (yLabelText_.empty()) {
        yLabelText_ = plotform::kYLabelText;
    }
    fitScaleToData(box_->surface(), yLabelText_, shown.maxX, shown.minX, shown.maxY, shown.minY);
    box_->surface().clear();
}

void PlotWindow::showButtons()
{
    for (QPushButton* button : buttons_) {
        if (button != nullptr) {
            button->setVisible(true);
        }
    }
    placeReadout();
}

void PlotWindow::syncRescaleBox()
{
    rescaleBox_->follow(drag_);
}

void PlotWindow::plotBox_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, float x, float y)
{
    const RescaleDrag::Press press = drag_.mouseDown(button, modifiers, x, y);
    switch (press.kind) {
    case RescaleDrag::Press::Kind::Reset:
        if (sd_ != nullptr && resetView(*sd_, press.yScal)) {
            owner_.zoomReset();
            relayout();
        }
        break;
    case RescaleDrag::Press::Kind::Anchor: syncRescaleBox(); break;
    case RescaleDrag::Press::Kind::None: break;
    }
}

void PlotWindow::plotBox_MouseMove(Qt::MouseButtons held, float x, float y)
{
    if (drag_.mouseMove(held, x, y)) {
        syncRescaleBox();
    }
    showReadout(x, y);
}

void PlotWindow::plotBox_MouseUp(Qt::MouseButton button, float x, float y)
{
    const bool wasDragging = drag_.dragging();
    const auto zoom = drag_.mouseUp(button, x, y);
    if (wasDragging && !drag_.dragging()) {
        syncRescaleBox();
    }
    // A run without samples has nothing to zoom into.
    if (!zoom || sd_ == nullptr || !zoomView(*sd_, {zoom->x1, zoom->x2, zoom->y1, zoom->y2})) {
        return;
    }
    owner_.zoomed(sd_->view.window);
    relayout();
}

void PlotWindow::cancelRescale()
{
    if (drag_.cancel()) {
        syncRescaleBox();
    }
}

void PlotWindow::plotButton_Click(int index)
{
    switch (index) {
    case CloseButton: closeWindow(); break;
    case PrintButton: printPlot(); break;
    case RemoveButton:
        if (sd_ != nullptr) {
            owner_.removeRun(*sd_);  // this window goes with its run, once the click is over
        }
        break;
    default: break;
    }
}

void PlotWindow::bringToFront()
{
    raise();
    activateWindow();
}

void PlotWindow::closeWindow()
{
    cancelRescale();
    hide();
}

void PlotWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Showing the window repeats a size the rules have seen; only a new size is a resize for them. The same
    // outer size behind another frame is a new client area.
    if (layout_.refHeight() != 0 && outerWidthTwips() == static_cast<float>(layout_.refWidth()) &&
        outerHeightTwips() == static_cast<float>(layout_.refHeight()) && size() == laidClient_) {
        return;
    }
    relayout();
}

void PlotWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Restoring a minimised window applies what changed while it was minimised.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && layout_.refHeight() != 0 &&
        (outerWidthTwips() != static_cast<float>(layout_.refWidth()) ||
         outerHeightTwips() != static_cast<float>(layout_.refHeight()))) {
        relayout();
    }
}

void PlotWindow::closeEvent(QCloseEvent* event)
{
    closeWindow();
    // The user's close is refused: the window lives as long as its run. The program's own close goes ahead
    // (after hiding, it has nothing more to do).
    if (event->spontaneous()) {
        event->ignore();
    } else {
        event->accept();
    }
}

void PlotWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // However the window goes out of sight, a drag in it ends without zooming.
    cancelRescale();
    plotBox_MouseLeave();
    owner_.windowHidden(*this);
}

void PlotWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && drag_.dragging()) {
        cancelRescale();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velmarine::ui
