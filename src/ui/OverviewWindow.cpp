/*
 * The overview window's widgets and its mouse handling. OverviewWindow owns the shared
 * DatabaseOverview, the worker that fills it, a second reader used only for identifiers, and the
 * current look. OverviewView paints from these and turns mouse events into calls on the window.
 * start opens the database, sizes the overview and starts the worker and a timer; poll, on each
 * tick, moves the progress bar and repaints until the worker reports finished, then drops it. The
 * controls and the mouse change the look through setLook, which stores it and repaints; zoomTo
 * pushes the range it leaves onto zoomStack_ and zoomOut pops it.
 */
#include "ui/OverviewWindow.h"

#include "ui/OverviewWorker.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velmarine::ui {

namespace {

// Often enough that the window fills in smoothly, seldom enough that drawing a million datasets never holds up
// the event loop for long.
constexpr int kPollMs = 100;
// A press that moves less than this is a click, not a drag.
constexpr int kDragPixels = 4;

// The lookups of identifiers for the status line show no boxes.
class SilentPrompt final : public Prompt {
public:
    // Answers every message with Ok and shows nothing.
    Answer ask(const Message& /*message*/) override { return Answer::Ok; }
};

QString figureText(float value)
{
    // Six significant digits, e.g. 0.5 shows as "0.5" and 1234567 as "1.23457e+06".
    return QString::number(static_cast<double>(value), 'g', 6);
}

}  // namespace

OverviewView::OverviewView(OverviewWindow& window) : QWidget(&window), window_(window)
{
    setObjectName("overviewView");
    // Moves without a pressed button then reach mouseMoveEvent as well, which keeps the status
    // line following the mouse.
    setMouseTracking(true);
    setMinimumSize(420, 260);
}

void OverviewView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (window_.overview() != nullptr) {
        // The window's StripColumns are passed so that a repaint reuses the columns binned on
        // earlier paints of the same overview.
        drawOverview(painter, rect(), *window_.overview(), window_.look(), &window_.stripColumns_);
    } else {
        painter.fillRect(rect(), palette().window());
    }
}

void OverviewView::mousePressEvent(QMouseEvent* event)
{
    const OverviewGeometry geometry = window_.geometry();
    if (event->button() == Qt::RightButton) {
        window_.zoomOut();
    } else if (event->button() == Qt::LeftButton) {
        // Only the anchor is recorded here; whether this becomes a click or a drag is decided by
        // the moves that follow.
        anchorColumn_ = geometry.columnAt(event->position().toPoint().x());
        dragging_ = false;
    }
}

void OverviewView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (anchorColumn_ && (event->buttons() & Qt::LeftButton)) {
        const OverviewGeometry geometry = window_.geometry();
        const int column = geometry.columnAt(at.x());
        // Once started, a drag stays a drag even if the mouse comes back near the anchor. For
        // example, with the anchor at column 100, column 103 is still a click, and column 104
        // starts a drag.
        dragging_ = dragging_ || std::abs(column - *anchorColumn_) >= kDragPixels;
        if (dragging_) {
            OverviewLook look = window_.look();
            // Only the shaded selection changes while dragging; the shown range changes on
            // release, in zoomTo.
            look.selection = zoomedRange(look.range, geometry.columns(), *anchorColumn_, column);
            window_.setLook(look);
        }
    }
    window_.status()->setText(window_.describe(at));
}

void OverviewView::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no anchor is ignored, e.g. the release that follows a double click, or one
    // whose press was a right click.
    if (event->button() != Qt::LeftButton || !anchorColumn_) {
        return;
    }
    const int column = window_.geometry().columnAt(event->position().toPoint().x());
    const int anchor = *anchorColumn_;
    // The anchor is cleared before zooming, so later moves without a new press neither shade nor
    // drag.
    anchorColumn_.reset();
    if (dragging_) {
        dragging_ = false;
        window_.zoomTo(anchor, column);
    } else if (const auto position = window_.datasetAt(column); position && window_.hooks_.navigate) {
        window_.hooks_.navigate(*position);
    }
}

void OverviewView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a double click here instead of to mousePressEvent, so no
    // anchor is set and the following release does nothing. The first click's release has already
    // asked for navigation.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int column = window_.geometry().columnAt(event->position().toPoint().x());
    if (const auto position = window_.datasetAt(column); position && window_.hooks_.plot) {
        window_.hooks_.plot(*position);
    }
}

void OverviewView::leaveEvent(QEvent* /*event*/)
{
    window_.status()->clear();
}

OverviewWindow::OverviewWindow(Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), hooks_(std::move(hooks)), silent_(std::make_unique<SilentPrompt>())
{
    setObjectName("overviewWindow");
    setWindowTitle("Database Overview");

    stripChoice_ = new QComboBox(this);
    stripChoice_->setObjectName("stripChoice");
    stripChoice_->addItems({"Detector means", "Minimum", "Maximum", "Overflows"});
    heatChoice_ = new QComboBox(this);
    heatChoice_->setObjectName("heatChoice");
    heatChoice_->addItems({"Maximum", "Mean", "Minimum"});
    progress_ = new QProgressBar(this);
    progress_->setObjectName("overviewProgress");
    progress_->setVisible(false);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("overviewCancel");
    cancel_->setVisible(false);
    view_ = new OverviewView(*this);
    status_ = new QLabel(this);
    status_->setObjectName("overviewStatus");
    status_->setTextFormat(Qt::PlainText);  // identifiers and paths come from files
    // One text line plus a margin, so the layout does not jump when the text appears or is
    // cleared.
    status_->setMinimumHeight(status_->fontMetrics().height() + 4);

    auto* controls = new QHBoxLayout;
    auto* stripLabel = new QLabel("&Strip chart:", this);
    stripLabel->setBuddy(stripChoice_);
    auto* heatLabel = new QLabel("&Heat map:", this);
    heatLabel->setBuddy(heatChoice_);
    controls->addWidget(stripLabel);
    controls->addWidget(stripChoice_);
    controls->addSpacing(16);
    controls->addWidget(heatLabel);
    controls->addWidget(heatChoice_);
    controls->addStretch(1);
    controls->addWidget(progress_, 1);
    controls->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);

    connect(stripChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        OverviewLook look = look_;
        // The cast relies on the combo's items following StripChoice's order: Detector means,
        // Minimum, Maximum, Overflows.
        look.strip = static_cast<StripChoice>(index);
        setLook(look);
    });
    connect(heatChoice_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // kOrder maps the combo's item order to the statistic instead of relying on the enum's own
        // order.
        constexpr HeatStatistic kOrder[] = {HeatStatistic::Maximum, HeatStatistic::Mean, HeatStatistic::Minimum};
        OverviewLook look = look_;
        look.heat = kOrder[index];
        setLook(look);
    });
    connect(cancel_, &QPushButton::clicked, this, &OverviewWindow::cancel);
    timer_ = new QTimer(this);
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &OverviewWindow::poll);
}

OverviewWindow::~OverviewWindow()
{
    // The worker goes first: its thread writes into the overview.
    worker_.reset();
}

bool OverviewWindow::start(const std::string& path, std::function<void()> afterBlock, int blockRows)
{
    // Any running scan is stopped first, so no thread writes into the overview that is about to be
    // replaced.
    cancel();
    // The reader prompts through silent_, and after a successful open it stays as lookup_ for the
    // status line's identifiers.
    auto reader = std::make_unique<DatabaseReader>(*silent_);
    path_ = path;
    setWindowTitle("Database Overview - " + QFileInfo(QString::fromLocal8Bit(path.c_str())).fileName());
    if (!reader->open(path)) {
        // Without an overview the view paints only its background, so a failed open leaves no
        // stale picture behind.
        overview_.reset();
        lookup_.reset();
        status_->setText("Cannot open " + QString::fromLocal8Bit(path.c_str()) + ": " +
                         (reader->openError().empty() ? QStringLiteral("not a database")
                                                      : QString::fromStdString(reader->openError())));
        view_->update();
        return false;
    }
    const int count = reader->datasetCount();
    overview_ = std::make_shared<DatabaseOverview>(count);
    stripColumns_.clear();
    zoomStack_.clear();
    // At least position 1, so an empty database still has a one-position range.
    look_.range = {1, std::max(1, count)};
    look_.selection.reset();
    worker_ = std::make_unique<OverviewWorker>(path, reader->dataOffset(), overview_, std::move(afterBlock), blockRows);
    lookup_ = std::move(reader);
    // At least 1, because a 0 to 0 range makes QProgressBar show a busy indicator instead of a
    // bar.
    progress_->setRange(0, std::max(1, count));
    progress_->setValue(0);
    progress_->setVisible(true);
    cancel_->setVisible(true);
    status_->setText(QString("Reading %1 datasets ...").arg(count));
    timer_->start();
    view_->update();
    return true;
}

void OverviewWindow::cancel()
{
    if (!worker_) {
        return;
    }
    // Destroying the worker requests a stop and joins its thread, so the counts read below no
    // longer change.
    worker_.reset();
    timer_->stop();
    progress_->setVisible(false);
    cancel_->setVisible(false);
    status_->setText(
        QString("Cancelled after %1 of %2 datasets").arg(overview_->datasetsDone()).arg(overview_->datasetCount()));
    view_->update();
}

void OverviewWindow::poll()
{
    // A tick that arrives after the worker is gone only stops the timer.
    if (!worker_) {
        timer_->stop();
        return;
    }
    progress_->setValue(overview_->datasetsDone());
    // The repaint comes before the check for finished, so the blocks added since the last tick are
    // drawn on the final tick too.
    view_->update();
    if (!worker_->finished()) {
        return;
    }
    // outcome() returns a reference into the worker, so it is copied before the worker is
    // destroyed.
    const ScanOutcome outcome = worker_->outcome();
    worker_.reset();
    timer_->stop();
    progress_->setVisible(false);
    cancel_->setVisible(false);
    if (outcome.end == ScanEnd::Failed) {
        status_->setText("Cannot read " + QString::fromLocal8Bit(path_.c_str()) + ": " +
                         QString::fromStdString(outcome.error));
    } else {
        status_->setText(QString("%1 datasets").arg(overview_->datasetCount()));
    }
}

void OverviewWindow::setLook(const OverviewLook& look)
{
    look_ = look;
    view_->update();
}

OverviewGeometry OverviewWindow::geometry() const
{
    // Built from the view's current rect, the same area paintEvent passes to drawOverview, so the
    // columns match what is on screen.
    return OverviewGeometry::of(view_->rect());
}

std::optional<int> OverviewWindow::datasetAt(int column) const
{
    if (!overview_ || overview_->datasetCount() == 0) {
        return std::nullopt;
    }
    const int columns = geometry().columns();
    const PositionRange datasets = columnRange(look_.range, columns, column);
    // The column's datasets are binned as a single column of the strip choice's first figure; that
    // bin's outlier is the position returned.
    const auto bins = binFigure(overview_->figures(), datasets, 1, stripSeries(look_.strip).front().figure);
    if (!bins.front().filled) {
        return std::nullopt;
    }
    return bins.front().outlier;
}

void OverviewWindow::zoomTo(int fromColumn, int toColumn)
{
    const PositionRange range = zoomedRange(look_.range, geometry().columns(), fromColumn, toColumn);
    OverviewLook look = look_;
    look.selection.reset();
    // A drag that maps onto the range already shown pushes nothing, so zoomOut never steps back to
    // the same range.
    if (range != look_.range) {
        zoomStack_.push_back(look_.range);
        look.range = range;
    }
    setLook(look);
}

void OverviewWindow::zoomOut()
{
    if (!overview_) {
        return;
    }
    OverviewLook look = look_;
    look.selection.reset();
    if (!zoomStack_.empty()) {
        look.range = zoomStack_.back();
        zoomStack_.pop_back();
    } else {
        // With the stack empty, zooming out shows the whole database.
        look.range = {1, std::max(1, overview_->datasetCount())};
    }
    setLook(look);
}

std::string OverviewWindow::identifierOf(int position)
{
    if (!lookup_) {
        return {};
    }
    // The reader moves relative to where it is, counting from position 1 when it has none yet. For
    // example, from position 10, position 4 is moveBy(-6). A failed move gives an empty
    // identifier.
    const int current = lookup_->position() >= 1 ? lookup_->position() : 1;
    if (!lookup_->moveBy(position - current)) {
        return {};
    }
    return lookup_->currentId().value_or(std::string());
}

QString OverviewWindow::describe(const QPoint& at)
{
    const OverviewGeometry geometry = this->geometry();
    const bool inStrip = geometry.strip.contains(at);
    const auto channel = geometry.channelAt(at.y());
    // channelAt checks only y, so the heat map's x extent is checked here as well.
    if (!overview_ || (!inStrip && !(channel && at.x() >= geometry.heat.left() && at.x() <= geometry.heat.right()))) {
        return {};
    }
    const int column = geometry.columnAt(at.x());
    const auto position = datasetAt(column);
    if (!position) {
        return {};
    }
    const PositionRange datasets = columnRange(look_.range, geometry.columns(), column);
    // Positions start at 1 and the figures at index 0.
    const DatasetFigures& figures = overview_->figures()[static_cast<std::size_t>(*position - 1)];
    QString text = QString("dataset %1  id %2").arg(*position).arg(QString::fromStdString(identifierOf(*position)));
    if (inStrip) {
        for (const StripSeries& series : stripSeries(look_.strip)) {
            text += QString("  %1 %2").arg(series.caption, figureText(figureOf(figures, series.figure)));
        }
    } else {
        // The column's datasets are binned as one heat map column; the result is then indexed by
        // channel.
        const std::vector<float> values = binHeatMap(*overview_, datasets, 1, look_.heat);
        const char* statistic = look_.heat == HeatStatistic::Mean      ? "mean"
                                : look_.heat == HeatStatistic::Maximum ? "maximum"
                                                                       : "minimum";
        text += QString("  channel %1 %2 %3")
                    .arg(*channel)
                    .arg(statistic, figureText(values[static_cast<std::size_t>(*channel)]));
    }
    // For example, a column covering datasets 201 to 204 adds "(column of datasets 201-204)".
    if (datasets.size() > 1) {
        text += QString("   (column of datasets %1-%2)").arg(datasets.first).arg(datasets.last);
    }
    return text;
}

}  // namespace velmarine::ui
