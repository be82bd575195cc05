// The main window's keyboard: the Dataset menu, whose keys work from every window of the program, the keys of
// the File menu's items, the spin bars' tool tips, the run list's keys, and the Help menu with its two windows.

#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "app/Shortcuts.h"
#include "core/Version.h"
#include "ui/EventWatch.h"
#include "ui/HelpDialogs.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>

namespace velmarine::app {

namespace {

// Parses the table's Latin-1 key text in portable form; several sequences separated by "; " become
// several entries.
QList<QKeySequence> keysOf(const char* keys)
{
    return QKeySequence::listFromString(QString::fromLatin1(keys), QKeySequence::PortableText);
}

// The keys as this platform writes them, alternatives joined by " or ".
QString keyText(const char* keys)
{
    // A table entry "Ctrl+O; F3" is shown as "Ctrl+O or F3" on platforms whose native text matches
    // the portable one.
    QStringList texts;
    for (const QKeySequence& key : keysOf(keys)) {
        texts << key.toString(QKeySequence::NativeText);
    }
    return texts.join(" or ");
}

QString fromView(std::string_view text)
{
    // The view need not end in a NUL, so its length is passed explicitly.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void MainWindow::buildKeyboard()
{
    // The main window's keys work while a plot window has the focus: the user steps and plots from there.
    auto bind = [](QAction* action, KeyCommand command) {
        action->setShortcuts(keysOf(mainKey(command).keys));
        action->setShortcutContext(Qt::ApplicationShortcut);
    };
    // The File menu's Load and Exit items take the same table keys, so they reach the main window
    // from any window of the program.
    bind(openDatabaseAction_, KeyCommand::LoadDatabase);
    bind(exitAction_, KeyCommand::Exit);

    QMenu* dataset = menuBar()->addMenu("&Dataset");
    dataset->setObjectName("datasetMenu");
    for (const MainKey& key : kMainKeys) {
        // Table entries without menu text get no item here, but they still appear in the Keyboard
        // Shortcuts window.
        if (key.menuText == nullptr) {
            continue;
        }
        const auto step = datasetStep(key.command);
        if (!step) {
            dataset->addSeparator();
        }
        QAction* action = dataset->addAction(QString::fromLatin1(key.menuText));
        bind(action, key.command);
        if (step) {
            connect(action, &QAction::triggered, this, [this, step = *step] { stepByKey(step); });
            stepItems_.push_back(action);
        } else {
            connect(action, &QAction::triggered, this, [this] { plotByKey(); });
            plotDatasetItem_ = action;
        }
    }
    // A watched widget turns enabled or disabled, its parents' turns included.
    auto* watch = new ui::EventWatch(
        QEvent::EnabledChange, [this] { enableDatasetItems(); }, this);
    // Watching the frame and the Plot Data button covers both conditions that enableDatasetItems
    // reads.
    navigationBox_->installEventFilter(watch);
    plotDatasetButton_->installEventFilter(watch);
    enableDatasetItems();

    for (int bar = 0; bar < kNavBars; ++bar) {
        // Each bar's tool tip comes from the step that its value one below kNavRest gives. A bar
        // without such a step reads "Step 0 datasets", and only a step of exactly 1 takes the
        // singular.
        const int datasets = navStep(bar, kNavRest - 1).value_or(0);
        stepBar(bar)->setToolTip(datasets == 1 ? QString("Step 1 dataset") : QString("Step %1 datasets").arg(datasets));
    }

    auto listKey = [this](const KeyLine& line, void (MainWindow::*slot)()) {
        auto* action = new QAction(QString::fromLatin1(line.does), mainList_);
        action->setShortcuts(keysOf(line.keys));
        // These keys act only while the run list has the focus, and the action is owned by the
        // list.
        action->setShortcutContext(Qt::WidgetShortcut);
        mainList_->addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    // The run-list table is read by position, so its first two lines must stay activate and
    // remove, in this order.
    listKey(kRunListKeys[0], &MainWindow::onRunActivated);
    listKey(kRunListKeys[1], &MainWindow::removeSelectedRun);
    buildHelpMenu();
}

void MainWindow::enableDatasetItems()
{
    // The frame is enabled only after a database opened, so its state stands for an open database.
    const bool open = navigationBox_->isEnabled();
    for (QAction* item : stepItems_) {
        item->setEnabled(open);
    }
    // The item may not exist yet when the watch first fires, so it is checked for null.
    if (goToDataset_ != nullptr) {
        goToDataset_->setEnabled(open);
    }
    if (plotDatasetItem_ != nullptr) {
        plotDatasetItem_->setEnabled(open && plotDatasetButton_->isEnabled());
    }
}

// This gives the same target as a bar click: navTarget computes it from position_, and navigateTo
// ignores it while no database is open.
void MainWindow::stepByKey(int step)
{
    // The bars' own step: the navigation clamps at both ends and shows the position and identifier.
    navigateTo(navTarget(position_, step));
}

void MainWindow::plotByKey()
{
    if (navigationBox_->isEnabled() && plotDatasetButton_->isEnabled()) {
        plotDataset();
    }
}

void MainWindow::buildHelpMenu()
{
    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("helpMenu");
    connect(help->addAction("&Keyboard Shortcuts"), &QAction::triggered, this, [this] { showKeyboardShortcuts(); });
    connect(help->addAction("&About Velmarine"), &QAction::triggered, this, [this] { showAbout(); });
}

void MainWindow::showKeyboardShortcuts()
{
    // Mouse tables pass false, so their key column is shown as written rather than parsed as key
    // sequences.
    auto lines = [](const auto& table, bool asKeys) {
        std::vector<std::pair<QString, QString>> out;
        out.reserve(table.size());
        for (const auto& line : table) {
            out.emplace_back(asKeys ? keyText(line.keys) : QString::fromLatin1(line.keys),
                             QString::fromLatin1(line.does));
        }
        return out;
    };
    const std::vector<ui::ShortcutSection> sections{
        {"Main window (also while a plot window is active)", lines(kMainKeys, true)},
        {"Main window", lines(kViewMenuKeys, true)},
        {"Run list", lines(kRunListKeys, true)},
        {"Main window, mouse", lines(kMainWindowMouse, false)},
        {"Plot window", lines(kPlotWindowKeys, true)},
        {"Plot window, mouse", lines(kPlotWindowMouse, false)},
    };
    // A new window is made on each call and shown without blocking; the main window is its parent.
    auto* dialog = new ui::KeyboardShortcutsDialog(sections, this);
    dialog->show();
}

void MainWindow::showAbout()
{
    const QString text = QString("Velmarine %1\nQt %2\n%3\n\nAutosave file of this start:\n%4")
                             .arg(fromView(kVersion), QString::fromLatin1(qVersion()), fromView(kLicence),
                                  autosaveFile_.isEmpty() ? QString("(none)") : autosaveFile_);
    auto* dialog = new ui::AboutDialog(text, this);
    dialog->show();
}

}  // namespace velmarine::app
