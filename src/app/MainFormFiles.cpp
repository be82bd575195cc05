// The main window's file commands: open a database, load runs from a save file, save the selected run.

#include "app/FileRules.h"
#include "app/MainForm.h"
#include "app/Navigation.h"
#include "core/Prompt.h"
#include "model/SaveFile.h"
#include "ui/FileDialog.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSaveFile>
#include <QScrollBar>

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

// The target is the autosave file under another spelling of its path (a link, "..", ".").
bool samePlace(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

std::string localPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

void mainForm::fileCommand(int index)
{
    if (index < LoadDatabase || index > SaveDataset) {
        return;
    }
    const auto command = static_cast<FileCommand>(index);
    const FileCommandDialog dialog = dialogForCommand(command);
    ui::FileDialogRequest request{dialog.title, toQtFilter(dialog.filter), QString(), dialog.save};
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
            const auto refusal = saveRefusal(choice->fullPath, choice->nameOnly, autosaveFile_,
                                             samePlace(choice->fullPath, autosaveFile_));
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

void mainForm::openDatabase(const QString& fullPath)
{
    const QFileInfo info(fullPath);
    openChosenDatabase(info.absoluteFilePath(), info.fileName());
}

void mainForm::loadSaveFile(const QString& fullPath)
{
    const QFileInfo info(fullPath);
    loadSpectra(info.absoluteFilePath(), info.fileName());
}

void mainForm::openChosenDatabase(const QString& fullPath, const QString& nameOnly)
{
    // The caption names the chosen file whatever the outcome of the open.
    if (auto caption = captionForDatabase(nameOnly)) {
        // "[*]" in a file name is text, not Qt's placeholder for the modified mark.
        setWindowTitle(caption->replace("[*]", "[*][*]"));
    }
    if (binDataObj_.OpenBDF(localPath(fullPath))) {
        navDS_->setEnabled(true);
        dsPos_ = 0;
        // Through the navigation step this shows dataset 1.
        nextDS(0)->setValue(kNavRest + 1);
    } else {
        services_.prompt->show("Problem opening database:\n" + fullPath.toStdString());
        navDS_->setEnabled(false);
    }
}

void mainForm::loadSpectra(const QString& fullPath, const QString& nameOnly)
{
    {
        const BusyCursor busy;
        loadSDC(fullPath, false, isLastRunFile(nameOnly));
    }
    saveLabel_->setText(fullPath);
    mainList_Refresh();
}

void mainForm::saveSelectedRun(const QString& fullPath)
{
    const SpecData* run = selectedRun();
    if (run == nullptr) {
        return;
    }
    // The header line first, so the file loads back; written whole or not at all.
    std::string text = saveFileHeader();
    run->saveOneSD(text, false, false);
    QString reason;
    {
        const BusyCursor busy;
        const auto size = static_cast<qint64>(text.size());
        const QFileInfo target(fullPath);
        if (target.exists() && !target.isFile() && !target.isDir()) {
            // A device or a pipe (/dev/null, /dev/full) is written into: a file renamed over it would destroy
            // it wherever its folder may be written (root in /dev).
            QFile file(fullPath);
            if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), size) != size || !file.flush()) {
                reason = file.errorString();
            }
        } else {
            QSaveFile file(fullPath);
            // A writable file in a folder where no new file may be made is written in place: not whole-or-nothing
            // there, but saved as asked.
            file.setDirectWriteFallback(true);
            if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), size) != size || !file.commit()) {
                reason = file.errorString();
            }
        }
    }
    if (!reason.isNull()) {
        services_.prompt->show("Cannot write file " + fullPath.toStdString() + ":\n" + reason.toStdString() + ".",
                               Buttons::Ok, Icon::Critical);
        return;
    }
    saveLabel_->setText(fullPath);
}

}  // namespace velmarine::app
