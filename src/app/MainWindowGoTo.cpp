// "Go to Dataset...": the File menu item and its application-wide shortcut, and the dialog's moves, which take
// the spin bars' navigation step.

#include "app/MainWindow.h"
#include "app/Shortcuts.h"
#include "ui/GoToDatasetDialog.h"

#include <QAction>
#include <QMenu>

namespace velmarine::app {

void MainWindow::buildGoToItem(QMenu* file)
{
    file->addSeparator();
    goToDataset_ = file->addAction("&Go to Dataset...");
    goToDataset_->setObjectName("goToDataset");
    goToDataset_->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(mainKey(KeyCommand::GoToDataset).keys),
                                                            QKeySequence::PortableText));
    // From a plot window too: the shortcut reaches the main window wherever the program has the focus.
    goToDataset_->setShortcutContext(Qt::ApplicationShortcut);
    connect(goToDataset_, &QAction::triggered, this, &MainWindow::goToDataset);
}

void MainWindow::goToDataset()
{
    if (!database_.reader().isOpen()) {
        return;
    }
    if (goToDialog_ == nullptr) {
        ui::GoToDatasetDialog::Hooks hooks;
        hooks.database = [this] {
            const DatabaseReader& reader = database_.reader();
            return ui::GoToDatasetDialog::DatasetFile{reader.dbPath(), reader.dataOffset(), reader.datasetCount()};
        };
        hooks.navigate = [this](int position) { navigateTo(position); };
        goToDialog_ = new ui::GoToDatasetDialog(std::move(hooks), this);
        // Nothing else moves the navigation or opens another database while it is open.
        goToDialog_->setWindowModality(Qt::ApplicationModal);
    }
    if (goToDialog_->isVisible()) {
        goToDialog_->activateWindow();
        return;
    }
    goToDialog_->begin();
    goToDialog_->show();
    goToDialog_->raise();
    goToDialog_->activateWindow();
}

}  // namespace velmarine::app
