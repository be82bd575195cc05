// A continued sequence over a whole database, headless: `velmarine_sequence_bench DB.fit DIR`.
//
// The main window (autosave file in DIR) opens the database, ticks "Continue reading next spectrum" and plots
// dataset 1, so every dataset becomes a run that is drawn in its own plot window and autosaved, by the
// viewer's own code, until the last one. Prints the runs made, the plot windows still open, the time taken
// and the process's peak resident memory. bench/sequence.sh runs it on 10,000 datasets.

#include "app/MainWindow.h"
#include "app/Viewer.h"
#include "core/Prompt.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/StartupDialog.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>

#include <cstdio>

#include <sys/resource.h>

namespace {

using namespace velmarine;

class CountingPrompt final : public Prompt {
public:
    Answer ask(const Message& message) override
    {
        ++boxes;
        std::fprintf(stderr, "box: %s\n", message.text.c_str());
        return message.buttons == Buttons::RetryCancel ? Answer::Cancel
                                                       : (message.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok);
    }
    int boxes = 0;
};

class NoFileDialog final : public ui::FileDialog {
public:
    std::optional<ui::FileChoice> choose(const ui::FileDialogRequest& /*request*/) override { return std::nullopt; }
};

class QuietNotice final : public ui::AutosaveNotice {
public:
    void show(const QString& /*autosaveFile*/) override {}
};

int plotWindowsOpen()
{
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        open += (qobject_cast<ui::PlotWindow*>(w) != nullptr && w->isVisible()) ? 1 : 0;
    }
    return open;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: velmarine_sequence_bench DB.fit DIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velmarine");

    CountingPrompt prompt;
    NoFileDialog files;
    QuietNotice notice;
    app::MainWindow::Services services;
    services.prompt = &prompt;
    services.fileDialog = &files;
    services.autosaveNotice = &notice;
    services.currentDir = QString::fromLocal8Bit(argv[2]);
    services.fallbackDir = QDir(services.currentDir).filePath("appdata");
    // The databases opened are remembered: here, not in the settings of whoever runs the benchmark.
    services.settingsFile = QDir(services.currentDir).filePath("settings.ini");

    app::Viewer viewer(services);
    app::MainWindow& window = viewer.window();
    window.startUp({0, 0, 19200, 14400});
    window.show();
    window.openDatabase(QString::fromLocal8Bit(argv[1]));
    if (!window.navigationBox()->isEnabled()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    const int datasets = window.database().reader().datasetCount();

    QElapsedTimer clock;
    clock.start();
    window.continueWithNextSpectrum()->setChecked(true);
    window.plotDatasetButton()->click();
    int idle = 0;
    while (idle < 50) {
        const int before = window.runCounter();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        idle = (window.runCounter() == before && window.position() >= datasets) ? idle + 1 : 0;
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("datasets: %d\nruns: %d\nruns in the list: %d\nplot windows open: %d\nboxes: %d\n", datasets,
                window.runCounter(), window.runs().count(), plotWindowsOpen(), prompt.boxes);
    std::printf("seconds: %.1f\nruns per second: %.0f\npeak RSS MB: %.1f\n", seconds,
                static_cast<double>(window.runCounter()) / seconds, static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    return window.runCounter() == datasets ? 0 : 1;
}
