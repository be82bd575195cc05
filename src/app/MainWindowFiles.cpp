// The main window's file commands: open a database, load runs from a save file, save the selected run; and the
// same opening and loading for a file dropped on the window.

#include "app/DropRules.h"
#include "app/FileRules.h"
#include "app/MainWindow.h"
#include "app/Navigation.h"
#include "core/Prompt.h"
#include "model/SaveFile.h"
#include "ui/FileDialog.h"
#include "ui/FileReplacement.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"
#include "ui/RememberedFolders.h"

#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

namespace velmarine::app {

namespace {

// The hourglass while a file is read or written.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The target is the autosave file under another spelling of its path (a link, "..", ".", letter case on a
// case-blind disk).
bool samePlace(const QString& a, const QString& b)
{
    return ui::sameFile(a, b);
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

void MainWindow::chooseDatabase()
{
    fileCommand(FileCommand::LoadDatabase);
}

void MainWindow::chooseRunsToLoad()
{
    fileCommand(FileCommand::LoadSpectra);
}

void MainWindow::saveSelectedRunAs()
{
    fileCommand(FileCommand::SaveSpectra);
}

void MainWindow::fileCommand(FileCommand command)
{
    const FileCommandDialog dialog = dialogForCommand(command);
    ui::FileDialogRequest request{dialog.title, toQtFilter(dialog.filter), QString(), dialog.save};
    // Load Spectra and Save Spectra share the save files' folder.
    request.kind = command == FileCommand::LoadDatabase ? ui::FileKind::Database : ui::FileKind::SaveFile;
    std::optional<ui::FileChoice> choice;
    if (command != FileCommand::SaveSpectra) {
        choice = services_.fileDialog->choose(request);
        if (!choice) {
            return;
        }
    } else {
        for (;;) {
            request.initialPath = saveLabel_->text();
            choice = services_.fileDialog->choose(request);
            if (!choice) {
                return;
            }
            // Earlier autosave files of this start (one that a failed append left broken) hold runs too.
            QString autosave = autosaveFile_;
            for (const QString& earlier : earlierAutosaves_) {
                if (choice->fullPath.compare(earlier, Qt::CaseInsensitive) == 0 ||
                    samePlace(choice->fullPath, earlier)) {
                    autosave = earlier;
                }
            }
            const auto refusal =
                saveRefusal(choice->fullPath, choice->nameOnly, autosave, samePlace(choice->fullPath, autosave));
            if (!refusal) {
                break;
            }
            if (services_.prompt->ask({refusal->toStdString(), Buttons::RetryCancel, Icon::Critical}) !=
                Answer::Retry) {
                return;
            }
        }
    }
    if (choice->fullPath.isEmpty()) {
        return;
    }
    switch (command) {
    case FileCommand::LoadDatabase: openChosenDatabase(choice->fullPath, choice->nameOnly); break;
    case FileCommand::LoadSpectra: loadSpectra(choice->fullPath, choice->nameOnly); break;
    case FileCommand::SaveSpectra: saveSelectedRun(choice->fullPath); break;
    }
}

void MainWindow::openDatabase(const QString& fullPath)
{
    const QFileInfo info(fullPath);
    openChosenDatabase(info.absoluteFilePath(), info.fileName());
}

std::vector<ui::ProtectedFile> MainWindow::protectedFiles() const
{
    std::vector<ui::ProtectedFile> files{{autosaveFile_, QStringLiteral("autosave")}};
    // An earlier autosave file of this start, left after a run that could not be cut off, holds runs too.
    for (const QString& earlier : earlierAutosaves_) {
        files.push_back({earlier, QStringLiteral("autosave")});
    }
    if (!databaseFile_.isEmpty()) {
        files.push_back({databaseFile_, QStringLiteral("database")});
    }
    return files;
}

void MainWindow::loadSaveFile(const QString& fullPath)
{
    const QFileInfo info(fullPath);
    // A save file given otherwise than through the dialog (a drop, the command line) counts as chosen there: the
    // next Load or Save Spectra starts beside it.
    ui::FolderMemory(services_.settingsFile).remember(ui::FileKind::SaveFile, info.absoluteFilePath());
    loadSpectra(info.absoluteFilePath(), info.fileName());
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Any list of files is taken: one that cannot be opened is explained on the drop rather than refused
    // without a word.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls()) {
        return;
    }
    event->acceptProposedAction();
    // From the event loop: the program that dragged the files is not kept waiting while a file loads or a box
    // is open.
    QTimer::singleShot(0, this, [this, urls = event->mimeData()->urls()] { openDropped(urls); });
}

void MainWindow::openDropped(const QList<QUrl>& urls)
{
    // As the file buttons: nothing while a box or dialog waits for the user.
    if (QApplication::activeModalWidget() != nullptr) {
        return;
    }
    const DropDecision drop = decideDrop(urls);
    switch (drop.action) {
    case DropDecision::Action::OpenDatabase: openDatabase(drop.path); break;
    case DropDecision::Action::LoadSaveFile: loadSaveFile(drop.path); break;
    case DropDecision::Action::Explain:
        services_.prompt->show(drop.message.toStdString(), Buttons::Ok, Icon::Exclamation);
        break;
    }
}

void MainWindow::openChosenDatabase(const QString& fullPath, const QString& nameOnly)
{
    // The caption names the chosen file whatever the outcome of the open.
    if (auto caption = captionForDatabase(nameOnly)) {
        // "[*]" in a file name is text, not Qt's placeholder for the modified mark.
        setWindowTitle(caption->replace("[*]", "[*][*]"));
    }
    databaseFile_.clear();
    if (database_.open(localPath(fullPath))) {
        databaseFile_ = fullPath;
        rememberOpenedDatabase(fullPath);
        navigationBox_->setEnabled(true);
        position_ = 0;
        // Through the navigation step this shows dataset 1.
        stepBar(0)->setValue(kNavRest + 1);
    } else {
        services_.prompt->show("Problem opening database:\n" + fullPath.toStdString());
        navigationBox_->setEnabled(false);
    }
}

void MainWindow::loadSpectra(const QString& fullPath, const QString& nameOnly)
{
    {
        const BusyCursor busy;
        loadRuns(fullPath, isLastRunFile(nameOnly) ? LoadedRuns::Unsaved : LoadedRuns::Saved);
    }
    saveLabel_->setText(fullPath);
    refreshRunList();
}

void MainWindow::saveSelectedRun(const QString& fullPath)
{
    const Run* run = selectedRun();
    if (run == nullptr) {
        return;
    }
    // The header line first, so the file loads back. The command line's writer: links, modes, devices and
    // folders that take no new file are treated alike by both.
    WriteResult written;
    {
        const BusyCursor busy;
        written = saveRunFile(*run, localPath(fullPath));
    }
    if (!written.ok) {
        services_.prompt->show(ui::cannotWriteText(fullPath, QString::fromStdString(written.reason)), Buttons::Ok,
                               Icon::Critical);
        return;
    }
    saveLabel_->setText(fullPath);
}

}  // namespace velmarine::app
