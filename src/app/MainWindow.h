#pragma once

// The main window `MainWindow`: the program's one long-lived window. It owns the run collection, the database
// facade, the autosave file, the run counter and the database position, and hosts the run list, the
// navigation frame, the file and run buttons and the File and Options menus. Its rules (placement, resize,
// selection, navigation arithmetic, file-command refusals) live in plain classes beside it; the window only
// applies them.

#include "app/Acquisition.h"
#include "app/Autosave.h"
#include "app/FileRules.h"
#include "app/WindowRules.h"
#include "database/Database.h"
#include "model/RunList.h"
#include "model/SaveFile.h"
#include "plot/PlotServices.h"
#include "plot/TextPrinter.h"
#include "ui/TwipsMapping.h"
#include "ui/WindowFrame.h"

#include <QDateTime>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollBar;

namespace velmarine {
class Prompt;
}

namespace velmarine::ui {
class FileDialog;
class AutosaveNotice;
struct ProtectedFile;
class OverviewWindow;
class CompareWindows;
class GoToDatasetDialog;
class PlotWindowRegistry;
}  // namespace velmarine::ui

namespace velmarine::app {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // What the main window needs from outside: the user's answers (message boxes, the file dialog, the start-up
    // notice), where the autosave file goes and the clock that names it. The program passes the real ones,
    // tests scripted fakes.
    struct Services {
        Prompt* prompt = nullptr;
        ui::FileDialog* fileDialog = nullptr;
        ui::AutosaveNotice* autosaveNotice = nullptr;
        ui::PlotWindowRegistry* plotWindows = nullptr;  // the runs' plot windows
        QString currentDir;                             // where the autosave file is created
        QString fallbackDir;                            // where it goes when currentDir cannot be written
        QString settingsFile;                           // where options are remembered; empty: the user's own settings
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        // The file operations of each autosave append (tests make them fail where they choose).
        std::function<std::unique_ptr<AppendFile>()> appendFile = [] { return makeAppendFile(); };
        // Twips per pixel; the screen's logical DPI unless given (tests of other screens).
        std::optional<ui::TwipsMapping> twips;
    };

    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: placement from the screen's work area (or the one given), the autosave file and
    // its notice, the empty run list, the printer workaround off.
    void startUp();
    void startUp(const ui::TwipsRect& workArea);

    // Navigation bar k's change action (called by the bar itself when its value changes).
    void nextDS_Change(int bar);

    // Makes a run of the current dataset and plots it; pID names the previous run of a continued sequence.
    void acquire(const std::string& pID);

    // The run list and the removal of runs.
    void refreshRunList();
    void onRunSelected();
    void onRunActivated();
    // "Show   Plot": the selected run's window, restored when minimised.
    void showSelectedPlot();
    // "Remove Dataset": the selected run goes (no undo).
    void removeSelectedRun();
    // "<--Plot           Data": a run of the dataset shown.
    void plotDataset();
    void removeRun(Run* sd);
    // A continued sequence drops its oldest run: it leaves the collection and the list, but an open plot
    // window keeps it until the window is hidden, the program ends or more than
    // ui::PlotWindowRegistry::kMaxKeptRuns newer runs are dropped.
    void dropRun(const std::string& id);
    // The run stored under the selected line, or none.
    Run* selectedRun();
    // The selected line, -1 when none is (a line can be current without being selected).
    int selectedLine() const;

    // Loads the runs of a save file into the collection; the number loaded, including the runs read before a
    // bad block (they stay).
    int loadRuns(const QString& fileName, LoadedRuns loaded);
    // Appends a newly plotted run to the autosave file, flushed to the disk; tells the user when it fails. When a
    // failed append leaves part of the run at the file's end, later runs go to a fresh autosave file beside it.
    bool appendToAutosave(const Run& run);
    // A continued sequence asks for its next acquisition: it starts from the event loop once the run that asked
    // has finished (its autosave included), never while a modal box or dialog is open.
    void continueLater(const std::string& pID);

    // The file commands, each after its file dialog: open a database, load runs from a save file, save the
    // selected run.
    void chooseDatabase();
    void chooseRunsToLoad();
    void saveSelectedRunAs();
    // Opens a database exactly as the Load Database command does once a file is chosen.
    void openDatabase(const QString& fullPath);
    // Loads the runs of a save file exactly as the Load Spectra command does once a file is chosen.
    void loadSaveFile(const QString& fullPath);

    // "Database &Overview" (View menu): shows the overview window of the open database, computing the overview
    // anew when it was made for another database or none.
    void showOverview();
    // Moves the navigation to dataset `position` (clamped by the database), the step the spin bars make.
    void navigateTo(int position);
    QAction* databaseOverviewAction() const { return databaseOverview_; }
    // "Go to Dataset..." (File menu, Ctrl+G anywhere in the program): the dialog that moves the navigation to a
    // position or to the datasets of an identifier; enabled while a database is open.
    void goToDataset();
    QAction* goToDatasetAction() const { return goToDataset_; }
    ui::GoToDatasetDialog* goToDatasetDialog() const { return goToDialog_; }
    ui::OverviewWindow* overviewWindow() const { return overviewWindow_; }
    // "Recent Databases" (File menu, last): the databases opened lately, newest first; choosing one opens it as
    // openDatabase does, or, when the file has gone, takes it off the list and says so.
    QMenu* recentDatabasesMenu() const { return recentDatabases_; }

    // The autosave file's path: the one made at start-up, or the fresh one that followed a broken append.
    const QString& autosaveFile() const { return autosaveFile_; }
    // The database file open now; empty when none is.
    const QString& databaseFile() const { return databaseFile_; }
    // The files a plot window must not write over: the autosave file and the open database.
    std::vector<ui::ProtectedFile> protectedFiles() const;
    // Shows the autosave notice (start-up and "View Autosa&ve File Name ...").
    void viewAutosaveName();

    int position() const { return position_; }
    // The number of the last run made (0 before the first).
    int runCounter() const;
    Database& database() { return database_; }
    RunList& runs() { return runs_; }
    TextPrinter& textPrinter() { return textPrinter_; }
    // What the plot and compare windows take from this window.
    PlotContext& plotContext();
    const MainWindowLayout& layoutRules() const { return layout_; }
    ui::TwipsMapping twips() const { return twips_; }
    // The title bar and borders counted in the outer size, in pixels: the style's estimate until the window
    // system shows the window with its real frame.
    QSize frameExtra() const { return frame_.extra(); }
    // Counts `frame` as the window's frame from now on and places the window again for it (done by itself
    // once, when the window system first shows the window).
    void adoptFrame(QSize frame);
    // The window's outer height in twips as the resize rule sees it.
    int outerHeightTwips() const;

    // Compare windows: "Compare Runs..." asks which runs, compareRuns opens the window over them. Runs that
    // leave the run list leave the compare windows too.
    void chooseRunsToCompare();
    void compareRuns(const std::vector<Run*>& runs);
    ui::CompareWindows& compareWindows();
    // "Show Noise Band": value ± noise behind every curve, in every plot and compare window and on paper.
    bool showNoiseBand() const;
    void setShowNoiseBand(bool on);
    // "Keep Zoom for New Plots": a new run's plot opens at the data window of the plot zoomed last (its plot
    // windows remember which); remembered in the settings.
    bool keepZoomForNewPlots() const;

    // Controls, for the handlers of other windows and for tests.
    QPushButton* openDatabaseButton() const { return openDatabaseButton_; }
    QPushButton* loadRunsButton() const { return loadRunsButton_; }
    QPushButton* saveRunButton() const { return saveRunButton_; }
    QPushButton* plotDatasetButton() const { return plotDatasetButton_; }
    QPushButton* showPlotButton() const { return showPlotButton_; }
    QPushButton* removeRunButton() const { return removeRunButton_; }
    QPushButton* exitButton() const { return exitButton_; }
    QAction* openDatabaseAction() const { return openDatabaseAction_; }
    QAction* loadRunsAction() const { return loadRunsAction_; }
    QAction* saveRunAction() const { return saveRunAction_; }
    QAction* exitAction() const { return exitAction_; }
    QAction* printerWorkaroundAction() const { return printerWorkaroundAction_; }
    QAction* viewAutosaveNameItem() const { return viewAutosaveName_; }
    QAction* useSimulatedDataOption() const { return useSimulatedDataOption_; }
    QAction* continueWithNextSpectrum() const { return continueWithNextSpectrum_; }
    QAction* showNoiseBandItem() const { return showNoiseBand_; }
    QAction* keepZoomItem() const { return keepZoom_; }
    QAction* compareRunsItem() const { return compareRuns_; }
    QGroupBox* navigationBox() const { return navigationBox_; }
    QLabel* positionLabel() const { return positionLabel_; }
    QLabel* stepLegend() const { return stepLegend_; }
    QLabel* saveLabel() const { return saveLabel_; }
    QScrollBar* stepBar(int bar) const { return stepBar_.at(static_cast<std::size_t>(bar)); }
    QListWidget* mainList() const { return mainList_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // A database or save file dropped on the window opens as the file commands open a chosen one.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildViewMenu();
    void buildGoToItem(QMenu* file);
    void buildRecentMenu(QMenu* file);
    void fillRecentMenu();
    QStringList recentDatabases() const;
    void setRecentDatabases(const QStringList& paths);
    void rememberOpenedDatabase(const QString& path);
    void openRecentDatabase(const QString& path);
    void applyLayout();
    void applyPlacement(const ui::TwipsRect& workArea);
    void fitList();
    void checkRealFrame();
    void resizeOuterHeight(int outerTwips);
    void fileCommand(FileCommand command);
    void openDropped(const QList<QUrl>& urls);
    // The three run buttons follow the list's selection.
    void enableRunButtons(bool enabled);
    void optionsPtrWorkaround_Click();
    void openChosenDatabase(const QString& fullPath, const QString& nameOnly);
    void createAutosaveFile();
    void loadSpectra(const QString& fullPath, const QString& nameOnly);
    void saveSelectedRun(const QString& fullPath);
    void continueSequence(const std::string& pID);
    void runContinuation();
    // Makes a fresh autosave file beside the current one (or in the fallback folder) and appends there from
    // now on; false, with the system's reason, when none could be made.
    bool startFreshAutosave(QString& reason);
    // "Show   Plot" and the list's double-click: the run's window shown (restored first when asked), or, for a
    // run that was never drawn (loaded from a save file), opened and drawn from its values.
    void showRunWindow(Run& run, bool restoreMinimized);
    // Shows the dataset at `position` (clamped by the database) with its identifier.
    void moveTo(int position);
    void removeAllRuns();
    // The compare, noise band and keep-zoom items (after the menus' other items) and what they reach.
    void buildCompareMenus();
    void runListChanged();
    void redrawPlotWindows();
    // The keyboard: the Dataset menu and the keys of the File menu's items (after the other menus), the spin
    // bars' tool tips, and the Help menu (last).
    void buildKeyboard();
    void buildHelpMenu();
    void stepByKey(int step);
    void plotByKey();
    void enableDatasetItems();
    void showKeyboardShortcuts();
    void showAbout();

    class Host;
    friend class Host;
    Acquisition& acquisition();

    Services services_;
    std::unique_ptr<ui::FileDialog> rememberingDialog_;  // over the dialog of the services, which it uses
    Database database_;
    RunList runs_;
    TextPrinter textPrinter_;
    std::unique_ptr<Host> host_;
    DatabaseSource source_{database_};
    std::unique_ptr<Acquisition> acquisition_;
    ui::TwipsMapping twips_;
    ui::WindowFrame frame_;
    std::optional<ui::TwipsRect> workArea_;  // the work area of the start-up placement
    ui::RepeatedSizeFilter<int> grownFrom_;  // client heights
    MainWindowLayout layout_;
    QString autosaveFile_;
    QDateTime autosaveTime_;                   // the start's time stamp, which names every autosave file of this start
    QStringList earlierAutosaves_;             // autosave files of this start that later runs no longer go to
    bool autosaveTailBroken_ = false;          // the current file ends in part of a run: nothing may follow it
    std::optional<std::string> continuation_;  // waiting for the event loop
    QTimer continuationTimer_;
    bool refreshSuspended_ = false;  // the exit removes every run and refreshes the list once
    QString databaseFile_;
    int position_ = 0;

    QPushButton* openDatabaseButton_ = nullptr;
    QPushButton* loadRunsButton_ = nullptr;
    QPushButton* saveRunButton_ = nullptr;
    QPushButton* plotDatasetButton_ = nullptr;
    QPushButton* showPlotButton_ = nullptr;
    QPushButton* removeRunButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QAction* openDatabaseAction_ = nullptr;
    QAction* loadRunsAction_ = nullptr;
    QAction* saveRunAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* printerWorkaroundAction_ = nullptr;
    QAction* viewAutosaveName_ = nullptr;
    QAction* useSimulatedDataOption_ = nullptr;
    QAction* continueWithNextSpectrum_ = nullptr;
    QAction* databaseOverview_ = nullptr;
    ui::OverviewWindow* overviewWindow_ = nullptr;  // a child window, made on first use
    QAction* goToDataset_ = nullptr;
    ui::GoToDatasetDialog* goToDialog_ = nullptr;  // made on first use, kept so it remembers the user's choice
    QMenu* recentDatabases_ = nullptr;
    QAction* showNoiseBand_ = nullptr;
    QAction* keepZoom_ = nullptr;
    QAction* compareRuns_ = nullptr;
    std::vector<QAction*> stepItems_;  // the Dataset menu's moves
    QAction* plotDatasetItem_ = nullptr;
    QGroupBox* navigationBox_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* stepLegend_ = nullptr;
    QLabel* saveLabel_ = nullptr;
    std::array<QScrollBar*, 5> stepBar_{};
    QListWidget* mainList_ = nullptr;
    // Last: its windows go before anything they show.
    std::unique_ptr<ui::CompareWindows> compareWindows_;
};

}  // namespace velmarine::app
