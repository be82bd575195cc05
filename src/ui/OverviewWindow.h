#pragma once

// The database overview window: the strip chart and heat map of a whole database over dataset position, filled
// in by a worker thread as blocks arrive, with a progress bar and Cancel while it runs. Drag to zoom in position,
// right click to zoom out, hover for the dataset under the mouse; a click asks for navigation to that dataset,
// a double click for its plot.

#include "database/DatabaseReader.h"
#include "ui/OverviewDrawing.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velmarine::ui {

class OverviewWorker;
class OverviewWindow;

// The painted part of the window, and its mouse.
class OverviewView : public QWidget {
    Q_OBJECT
public:
    explicit OverviewView(OverviewWindow& window);
    QSize sizeHint() const override { return {1100, 560}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    OverviewWindow& window_;
    std::optional<int> anchorColumn_;  // where the left button went down
    bool dragging_ = false;
};

class OverviewWindow : public QWidget {
    Q_OBJECT
public:
    // What a click and a double click on a dataset ask of the rest of the program.
    struct Hooks {
        std::function<void(int position)> navigate;
        std::function<void(int position)> plot;
    };

    explicit OverviewWindow(Hooks hooks, QWidget* parent = nullptr);
    ~OverviewWindow() override;

    // Starts the overview of the database at `path` (the local path an open reader opened), computed anew.
    // False with the reason in the status line when the database cannot be opened. `afterBlock` (tests) runs on
    // the worker's thread after each block.
    bool start(const std::string& path, std::function<void()> afterBlock = {}, int blockRows = kScanBlockRows);
    // Stops a running scan and frees its thread; what was done stays shown.
    void cancel();

    bool scanning() const { return worker_ != nullptr; }
    const std::string& databasePath() const { return path_; }
    const DatabaseOverview* overview() const { return overview_.get(); }
    const OverviewLook& look() const { return look_; }
    void setLook(const OverviewLook& look);

    // The dataset a click at pixel column `column` of the view means: the one of the column's datasets lying
    // furthest from their mean in the strip chart's (first) figure; nullopt while the column is not scanned.
    std::optional<int> datasetAt(int column) const;
    // Zooms to a drag from one column to another; zooms out one step (to the whole database at last).
    void zoomTo(int fromColumn, int toColumn);
    void zoomOut();
    // The status line's text for the mouse at a point of the view.
    QString describe(const QPoint& at);
    // The view's geometry as last drawn.
    OverviewGeometry geometry() const;

    OverviewView* view() const { return view_; }
    QProgressBar* progress() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }
    QLabel* status() const { return status_; }
    QComboBox* stripChoice() const { return stripChoice_; }
    QComboBox* heatChoice() const { return heatChoice_; }

private:
    friend class OverviewView;
    void poll();
    void showProgress();
    std::string identifierOf(int position);

    Hooks hooks_;
    std::string path_;
    std::shared_ptr<DatabaseOverview> overview_;
    std::unique_ptr<OverviewWorker> worker_;
    std::unique_ptr<Prompt> silent_;
    std::unique_ptr<DatabaseReader> lookup_;  // identifiers for the status line
    OverviewLook look_;
    StripColumns stripColumns_;
    std::vector<PositionRange> zoomStack_;
    OverviewView* view_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    QComboBox* stripChoice_ = nullptr;
    QComboBox* heatChoice_ = nullptr;
    QTimer* timer_ = nullptr;
};

}  // namespace velmarine::ui
