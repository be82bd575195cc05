/*
 * Keeps the ticks of a run list in RunTicks and mirrors them onto a checkable list. Each click
 * goes through RunTicks::set. Then apply rewrites every box, enables only the rows that may still
 * be ticked, and enables OK while any row is ticked. choose runs the dialog modally and returns
 * the ticked rows.
 */
#include "ui/CompareRunsDialog.h"

#include "plot/Overlay.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace velmarine::ui {

// Every row starts unticked.
RunTicks::RunTicks(std::size_t count, std::size_t limit) : ticked_(count, false), limit_(limit) {}

bool RunTicks::set(std::size_t row, bool on)
{
    // Unticking always succeeds; at() throws std::out_of_range for a row past the list.
    if (on && !tickable(row)) {
        return false;
    }
    ticked_.at(row) = on;
    return true;
}

std::size_t RunTicks::tickedCount() const
{
    return static_cast<std::size_t>(std::count(ticked_.begin(), ticked_.end(), true));
}

bool RunTicks::tickable(std::size_t row) const
{
    // With a limit of 3 and rows 0 and 2 ticked, row 1 is tickable; once it is ticked, only rows
    // 0, 1 and 2 stay tickable.
    return ticked_.at(row) || tickedCount() < limit_;
}

std::vector<std::size_t> RunTicks::rows() const
{
    std::vector<std::size_t> result;
    for (std::size_t row = 0; row < ticked_.size(); ++row) {
        if (ticked_[row]) {
            result.push_back(row);
        }
    }
    return result;
}

CompareRunsDialog::CompareRunsDialog(const std::vector<std::string>& runIds, int selected, QWidget* parent)
    : QDialog(parent), ticks_(runIds.size(), kMaxOverlayRuns)
{
    setObjectName("compareRunsDialog");
    setWindowTitle(tr("Compare Runs"));
    note_ = new QLabel(tr("Tick the runs to draw in one plot (up to %1):").arg(kMaxOverlayRuns), this);
    list_ = new QListWidget(this);
    list_->setObjectName("compareRunsList");
    for (const std::string& id : runIds) {
        auto* item = new QListWidgetItem(QString::fromStdString(id), list_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Set before itemChanged is connected, so these calls reach no handler.
        item->setCheckState(Qt::Unchecked);
    }
    if (selected >= 0 && static_cast<std::size_t>(selected) < runIds.size()) {
        // Only the model is ticked here; the box shows the tick once apply runs at the end of the
        // constructor.
        ticks_.set(static_cast<std::size_t>(selected), true);
    }
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // A refused tick leaves ticks_ unchanged, and apply then unchecks the box again.
        ticks_.set(static_cast<std::size_t>(list_->row(item)), item->checkState() == Qt::Checked);
        apply();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addWidget(list_);
    layout->addWidget(buttons_);
    // apply reads buttons_, so it runs only after the button box exists.
    apply();
}

void CompareRunsDialog::apply()
{
    // The setCheckState calls below would otherwise emit itemChanged and re-enter the handler.
    const QSignalBlocker quiet(list_);
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const auto r = static_cast<std::size_t>(row);
        item->setCheckState(ticks_.ticked(r) ? Qt::Checked : Qt::Unchecked);
        // Once the limit is reached only ticked runs can change (be unticked).
        const Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
        item->setFlags(ticks_.tickable(r) ? flags | Qt::ItemIsEnabled : flags);
    }
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(ticks_.acceptable());
}

std::optional<std::vector<std::size_t>> CompareRunsDialog::choose(const std::vector<std::string>& runIds, int selected,
                                                                  QWidget* parent)
{
    CompareRunsDialog dialog(runIds, selected, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // An accepted dialog always returns at least one row, because OK stays disabled while nothing
    // is ticked.
    return dialog.ticks().rows();
}

}  // namespace velmarine::ui
