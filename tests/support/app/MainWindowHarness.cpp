/*
 * Builds a real main window for tests and drives it as a user would. The constructor points
 * MainWindow::Services at the harness's scripted prompt, file dialog, notice, temporary paths and
 * fixed clock, and lets the caller change them. It then builds the Viewer and keeps pointers to
 * its window and plot-window registry. Each action queues any dialog answer before clicking.
 */
#include "support/app/MainWindowHarness.h"

#include "support/qt/QtTestApplication.h"

#include "database/Database.h"
#include "database/SampleSpectra.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace velmarine::app::test {

void ensureApplication()
{
    velmarine::test::ensureQtApplication();
}

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

QDateTime startTime()
{
    return {QDate(2024, 3, 5), QTime(7, 8, 9)};
}

Harness::Harness(const std::function<void(MainWindow::Services&)>& adjust)
{
    ensureApplication();
    MainWindow::Services services;
    services.prompt = &prompt;
    services.fileDialog = &files;
    services.autosaveNotice = &notice;
    services.currentDir = QString::fromStdString(dir.path().string());
    services.fallbackDir = QString::fromStdString((dir.path() / "appdata").string());
    services.settingsFile = QString::fromStdString((dir.path() / "settings.ini").string());
    services.now = [] { return startTime(); };
    // Runs after every default is set, so it may replace any of them.
    if (adjust) {
        adjust(services);
    }
    // The plot windows share the main window's scripted file and print dialogs.
    viewer = std::make_unique<Viewer>(services, &files, &prints);
    form = &viewer->window();
    windows = &viewer->plotWindows();
}

Harness::~Harness()
{
    // The window goes first, and its pending deletions are delivered while the scripted dialogs it
    // points at still exist.
    viewer.reset();
    settle();
}

void Harness::start(const ui::TwipsRect& workArea)
{
    form->startUp(workArea);
    form->show();
    settle();
}

QString Harness::makeDatabase(int rows, const std::string& name)
{
    const auto path = dir.file(name);
    std::string error;
    EXPECT_TRUE(writeSampleDatabase(path.string(), rows, 7, error)) << error;
    return QString::fromStdString(path.string());
}

void Harness::openDatabase(const QString& path)
{
    // Queued before the click, since the scripted dialog takes its answer from the queue when
    // shown.
    files.queue(path);
    form->openDatabaseButton()->click();
}

void Harness::press(QPushButton* (MainWindow::*button)() const)
{
    (form->*button)()->click();
}

std::vector<std::string> Harness::listLines() const
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(form->mainList()->count()));
    for (int i = 0; i < form->mainList()->count(); ++i) {
        lines.push_back(form->mainList()->item(i)->text().toStdString());
    }
    return lines;
}

std::vector<std::string> Harness::datasetIds(const QString& path)
{
    velmarine::test::ScriptedPrompt quiet;
    Database database(quiet);
    // Index 0 holds an empty placeholder so that ids[i] is dataset i; ten datasets give eleven
    // entries.
    std::vector<std::string> ids(1);
    EXPECT_TRUE(database.open(path.toStdString()));
    for (int i = 1;; ++i) {
        const auto id = database.idAt(i);
        // Stops at the first index with no id, or where the reader does not stand at i;
        // value_or(-1) keeps an absent position from ever matching.
        if (!id || database.reader().moveBy(0).value_or(-1) != i) {
            break;
        }
        ids.push_back(*id);
    }
    return ids;
}

}  // namespace velmarine::app::test
