// File > Recent Databases: the databases opened lately, each opened again as the load command opens a chosen
// file, remembered in the program's settings.

#include "app/MainWindow.h"
#include "app/RecentFiles.h"
#include "core/Prompt.h"
#include "ui/RememberedFolders.h"
#include "ui/SettingsFile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace velmarine::app {

namespace {

constexpr const char* kRecentKey = "recent/databases";

}  // namespace

void MainWindow::buildRecentMenu(QMenu* file)
{
    file->addSeparator();
    recentDatabases_ = file->addMenu("&Recent Databases");
    recentDatabases_->setObjectName("recentDatabases");
    recentDatabases_->setToolTipsVisible(true);
    // Another start of the program may have opened databases since: the menu shows what the settings hold.
    connect(recentDatabases_, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    fillRecentMenu();
}

QStringList MainWindow::recentDatabases() const
{
    return RecentFiles(ui::openSettings(services_.settingsFile)->value(kRecentKey).toStringList()).paths();
}

void MainWindow::setRecentDatabases(const QStringList& paths)
{
    ui::openSettings(services_.settingsFile)->setValue(kRecentKey, paths);
    fillRecentMenu();
}

void MainWindow::fillRecentMenu()
{
    // The old items go later: the one chosen may still be delivering its click.
    for (QAction* item : recentDatabases_->actions()) {
        recentDatabases_->removeAction(item);
        item->deleteLater();
    }
    const QStringList paths = recentDatabases();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QAction* item = recentDatabases_->addAction(recentItemText(i, paths[i]));
        item->setToolTip(paths[i]);
        connect(item, &QAction::triggered, this, [this, path = paths[i]] { openRecentDatabase(path); });
    }
    if (paths.isEmpty()) {
        recentDatabases_->addAction("(none)")->setEnabled(false);
    }
    recentDatabases_->addSeparator();
    QAction* clear = recentDatabases_->addAction("&Clear Recent Databases");
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, [this] { setRecentDatabases({}); });
}

void MainWindow::openRecentDatabase(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        RecentFiles recent(recentDatabases());
        recent.remove(path);
        setRecentDatabases(recent.paths());
        services_.prompt->show("This database no longer exists:\n" + path.toStdString() +
                                   "\n\nIt has been removed from the recent databases.",
                               Buttons::Ok, Icon::Exclamation);
        return;
    }
    openDatabase(path);
}

void MainWindow::rememberOpenedDatabase(const QString& path)
{
    RecentFiles recent(recentDatabases());
    recent.add(path);
    setRecentDatabases(recent.paths());
    // However it was opened (the command line, this menu, a drop), the next Load Database starts beside it.
    ui::FolderMemory(services_.settingsFile).remember(ui::FileKind::Database, path);
}

}  // namespace velmarine::app
