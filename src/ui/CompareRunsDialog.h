#pragma once

// "Compare Runs...": the user ticks the runs of the list to compare, up to kMaxOverlayRuns. The rule (which
// boxes may still be ticked, when OK may be pressed) is RunTicks', the dialog applies it.

#include <QDialog>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QListWidget;

namespace velmarine::ui {

// Ticks over a list of runs, at most `limit` at once.
class RunTicks {
public:
    RunTicks(std::size_t count, std::size_t limit);

    bool ticked(std::size_t row) const { return ticked_.at(row); }
    // Ticks or unticks a row; a tick beyond the limit is refused (false).
    bool set(std::size_t row, bool on);
    std::size_t tickedCount() const;
    // A row may be ticked: it is ticked already, or the limit is not reached.
    bool tickable(std::size_t row) const;
    // OK compares one run or more.
    bool acceptable() const { return tickedCount() > 0; }
    // The ticked rows in list order.
    std::vector<std::size_t> rows() const;

private:
    std::vector<bool> ticked_;
    std::size_t limit_;
};

class CompareRunsDialog final : public QDialog {
    Q_OBJECT
public:
    // The list's runs by identifier; the selected run (or none, -1) starts ticked.
    CompareRunsDialog(const std::vector<std::string>& runIds, int selected, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QDialogButtonBox* buttons() const { return buttons_; }
    const RunTicks& ticks() const { return ticks_; }

    // Shows the dialog modally: the ticked rows, or nullopt when cancelled.
    static std::optional<std::vector<std::size_t>> choose(const std::vector<std::string>& runIds, int selected,
                                                          QWidget* parent);

private:
    void apply();

    RunTicks ticks_;
    QListWidget* list_ = nullptr;
    QLabel* note_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace velmarine::ui
