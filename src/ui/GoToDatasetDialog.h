#pragma once

// "Go to Dataset": a position jumps at once, an identifier is searched on a worker thread with a progress bar
// and Cancel while the dialog stays responsive. The first match is shown, further matches are listed for the
// user to pick. Whether a typed number is a position or an identifier is the user's choice, remembered as long
// as the dialog lives.

#include "database/IdentifierSearch.h"
#include "ui/GoToDataset.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace velmarine::ui {

class GoToDatasetDialog : public QDialog {
    Q_OBJECT
public:
    // The open database as the search reads it (on its own thread, from its own file handle).
    struct DatasetFile {
        std::string path;
        std::int64_t dataOffset = 0;
        int datasetCount = 0;
    };
    using Search = std::function<IdentifierMatches(const DatasetFile& file, std::int64_t id,
                                                   const ScanProgress& progress, const std::stop_token& stop)>;
    struct Hooks {
        std::function<DatasetFile()> database;       // the database open now
        std::function<void(int position)> navigate;  // shows that dataset
        // Runs on the worker thread; the database scan unless a test puts its own around it.
        Search search = [](const DatasetFile& file, std::int64_t id, const ScanProgress& progress,
                           const std::stop_token& stop) {
            return findIdentifier(file.path, file.dataOffset, file.datasetCount, id, progress, stop);
        };
    };

    explicit GoToDatasetDialog(Hooks hooks, QWidget* parent = nullptr);
    ~GoToDatasetDialog() override;

    // Shows the dialog afresh for the database open now: the last text selected, no message, no matches.
    void begin();
    bool searching() const { return static_cast<bool>(search_); }

    // Controls, for the main window's tests and the tests of this dialog.
    QRadioButton* positionChoice() const { return positionChoice_; }
    QRadioButton* identifierChoice() const { return identifierChoice_; }
    QLineEdit* field() const { return field_; }
    QPushButton* goButton() const { return goButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QLabel* message() const { return message_; }
    QProgressBar* progress() const { return progress_; }
    QListWidget* matches() const { return matches_; }

public slots:
    // Esc and Close: a running search is cancelled and the dialog stays; otherwise it closes.
    void reject() override;

private:
    void go();
    void startSearch(std::int64_t id);
    void pollSearch();
    void stopSearch();
    void showMatch(int position);
    void say(const std::string& text);
    void fitContents();
    GoToKind kind() const;
    void updateHint();

    // What the worker shares with the dialog: the blocks done so far and, once finished, the matches.
    struct SearchState {
        std::atomic<int> scanned{0};
        std::atomic<bool> finished{false};
        IdentifierMatches matches;
    };

    Hooks hooks_;
    DatasetFile file_;
    std::int64_t searchedId_ = 0;
    std::shared_ptr<SearchState> state_;
    QRadioButton* positionChoice_ = nullptr;
    QRadioButton* identifierChoice_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLabel* hint_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* message_ = nullptr;
    QListWidget* matches_ = nullptr;
    QPushButton* goButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QTimer* poll_ = nullptr;
    std::unique_ptr<std::jthread> search_;  // last: stopped and joined before anything it reports to goes
};

}  // namespace velmarine::ui
