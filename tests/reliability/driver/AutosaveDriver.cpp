// The viewer without a user, for the autosave kill tests: `velmarine_autosave_driver DB.fit DIR [LIMIT]`.
//
// Starts the main window headless with its autosave file in DIR, opens the database, ticks "Continue reading
// next spectrum" and presses "<--Plot Data", so runs are acquired, drawn and appended to the autosave file one
// after another by the window's own code, starting again at dataset 1 after the last one, until the process
// is killed. It tells the test on stdout, one line each, unbuffered:
//   autosave PATH   the autosave file exists (with its header)
//   run ID          the run's drawing has finished, so its block is in the autosave file
// Boxes (a dataset with overflows, say) are answered with their first button and copied to stderr.
//
// With LIMIT, no file may grow past LIMIT bytes once the autosave file has its header: the process dies of
// SIGXFSZ writing the first byte past it, so the test chooses the exact byte of the autosave file it dies at.

#include "app/MainWindow.h"
#include "app/Viewer.h"
#include "core/Prompt.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/StartupDialog.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace velmarine;

void tell(const std::string& line)
{
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const auto n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) {
            std::_Exit(3);  // the test has gone away
        }
        done += static_cast<std::size_t>(n);
    }
}

class FirstButtonPrompt final : public Prompt {
public:
    Answer ask(const Message& message) override
    {
        std::fprintf(stderr, "box: %s\n", message.text.c_str());
        switch (message.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return Answer::Yes;
        case Buttons::RetryCancel: return Answer::Cancel;
        }
        return Answer::Ok;
    }
};

class NoFileDialog final : public ui::FileDialog {
public:
    std::optional<ui::FileChoice> choose(const ui::FileDialogRequest& /*request*/) override { return std::nullopt; }
};

class ToldNotice final : public ui::AutosaveNotice {
public:
    void show(const QString& autosaveFile) override { tell("autosave " + autosaveFile.toStdString()); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: velmarine_autosave_driver DB.fit DIR [LIMIT]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName("Velmarine");
    const QString database = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);

    FirstButtonPrompt prompt;
    NoFileDialog files;
    ToldNotice notice;
    app::MainWindow::Services services;
    services.prompt = &prompt;
    services.fileDialog = &files;
    services.autosaveNotice = &notice;
    services.currentDir = dir;
    services.fallbackDir = QDir(dir).filePath("appdata");
    // The databases opened are remembered: here, not in the settings of whoever runs the tests.
    services.settingsFile = QDir(dir).filePath("settings.ini");

    app::Viewer viewer(services);
    app::MainWindow& window = viewer.window();
    window.startUp({0, 0, 19200, 14400});
    window.show();
    window.openDatabase(database);
    if (!window.navigationBox()->isEnabled()) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    window.continueWithNextSpectrum()->setChecked(true);
    if (argc == 4) {
        // Dying of the limit leaves no core file behind.
        const rlimit noCore{0, 0};
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = static_cast<rlim_t>(std::strtoull(argv[3], nullptr, 10));
        if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            std::perror("setrlimit");
            return 2;
        }
    }
    window.plotDatasetButton()->click();

    std::int32_t reported = 0;
    int idleRounds = 0;
    for (;;) {
        // Between two events every run in the collection has been drawn and appended; the continuation of the
        // sequence waits in the event queue.
        const RunList& runs = window.runs();
        for (const Run& run : runs) {
            if (run.number > reported) {
                tell("run " + run.id());
                reported = run.number;
            }
        }
        const int before = window.runCounter();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const bool atLast = window.position() >= window.database().reader().datasetCount();
        idleRounds = (window.runCounter() == before && atLast) ? idleRounds + 1 : 0;
        if (idleRounds >= 3) {
            // The sequence ended with the last dataset (its continuation has had its turn): again from the first.
            idleRounds = 0;
            window.openDatabase(database);
            window.plotDatasetButton()->click();
        }
    }
}
