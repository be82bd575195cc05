// The main window's side of the database overview: the View menu item, and a click or double click on a dataset
// in the overview moving the navigation to it or plotting it.

#include "app/MainWindow.h"
#include "core/Prompt.h"
#include "ui/OverviewWindow.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QScreen>

namespace velmarine::app {

void MainWindow::buildViewMenu()
{
    QMenu* view = menuBar()->addMenu("&View");
    databaseOverview_ = view->addAction("Database &Overview");
    databaseOverview_->setObjectName("databaseOverview");
    databaseOverview_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    connect(databaseOverview_, &QAction::triggered, this, &MainWindow::showOverview);
}

void MainWindow::showOverview()
{
    const DatabaseReader& reader = database_.reader();
    if (!reader.isOpen()) {
        services_.prompt->show("Problem getting Dataset;\nIs a database file loaded?");
        return;
    }
    if (overviewWindow_ == nullptr) {
        // Clicks reach the navigation only while the overview shows the database the window has open.
        const auto sameDatabase = [this] {
            return database_.reader().isOpen() && overviewWindow_->databasePath() == database_.reader().dbPath();
        };
        ui::OverviewWindow::Hooks hooks;
        hooks.navigate = [this, sameDatabase](int position) {
            if (sameDatabase()) {
                navigateTo(position);
            }
        };
        hooks.plot = [this, sameDatabase](int position) {
            if (sameDatabase()) {
                navigateTo(position);
                plotDataset();
            }
        };
        overviewWindow_ = new ui::OverviewWindow(std::move(hooks), this);
        // Its natural size, but within the screen whatever its scale.
        if (const QScreen* screen = this->screen()) {
            overviewWindow_->resize(overviewWindow_->sizeHint().boundedTo(screen->availableGeometry().size() * 0.9));
        }
    }
    if (overviewWindow_->overview() == nullptr || overviewWindow_->databasePath() != reader.dbPath()) {
        overviewWindow_->start(reader.dbPath());
    }
    overviewWindow_->show();
    overviewWindow_->raise();
    overviewWindow_->activateWindow();
}

void MainWindow::navigateTo(int position)
{
    if (!navigationBox_->isEnabled()) {
        return;
    }
    moveTo(position);
}

}  // namespace velmarine::app
