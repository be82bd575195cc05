// Latencies a user feels in the viewer, on its real windows (offscreen platform):
//
//   velmarine_latency startup    start of the process to the start-up notice painted. The process start is the
//                                wall-clock time in nanoseconds the caller puts in VELMARINE_T0_NS just before
//                                starting it (bench/latency.sh), so loading the program and its libraries counts.
//                                Prints the milliseconds and exits.
//   velmarine_latency [benchmark options]
//                                Google Benchmark of a "<--Plot Data" click on the sample database: the run read,
//                                its plot window shown and drawn, and its block appended to the autosave file and
//                                synced, until the event loop has nothing left to do.
//
// The window set-up mirrors the viewer's main(): real message boxes, file dialog, plot windows and autosave.

#include "app/MainWindow.h"
#include "app/Viewer.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/QtPrompt.h"
#include "ui/StartupDialog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace velmarine;

double nowNs()
{
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
}

// The real start-up notice, shown without waiting for the user: once painted, the time is printed and the
// program ends.
class TimedNotice final : public ui::AutosaveNotice {
public:
    explicit TimedNotice(double t0) : t0_(t0) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const QString& autosaveFile) override
    {
        auto* dialog = new ui::startupDialog(parent_);
        dialog->setAutosaveName(autosaveFile);
        dialog->show();
        dialog->repaint();  // painted now, as exec() paints it before the user can see it
        std::printf("start to start-up notice: %.1f ms\n", (nowNs() - t0_) / 1e6);
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    double t0_;
    QWidget* parent_ = nullptr;
};

class SilentNotice final : public ui::AutosaveNotice {
public:
    void show(const QString&) override {}
};

// The viewer as main() builds it, with `notice` as the start-up notice; the autosave file goes to `dir`.
struct Viewer {
    Viewer(ui::AutosaveNotice& notice, const QString& dir)
    {
        app::MainWindow::Services services;
        services.prompt = &prompt;
        services.fileDialog = &fileDialog;
        services.autosaveNotice = &notice;
        services.currentDir = dir;
        services.fallbackDir = dir;
        // The databases opened are remembered: here, not in the settings of whoever runs the benchmark.
        services.settingsFile = QDir(dir).filePath("settings.ini");
        viewer = std::make_unique<app::Viewer>(services);
        form = &viewer->window();
        prompt.setParent(form);
        fileDialog.setParent(form);
    }
    ~Viewer()
    {
        viewer.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    ui::QtPrompt prompt;
    ui::QtFileDialog fileDialog;
    std::unique_ptr<app::Viewer> viewer;
    app::MainWindow* form = nullptr;
};

int startup(int argc, char** argv)
{
    const char* t0Text = std::getenv("VELMARINE_T0_NS");
    const double t0 = t0Text ? std::strtod(t0Text, nullptr) : nowNs();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmarine");
    QTemporaryDir dir;
    TimedNotice notice(t0);
    Viewer viewer(notice, dir.path());
    notice.setParent(viewer.form);
    viewer.form->startUp();
    viewer.form->show();
    std::fprintf(stderr, "the start-up notice was not shown\n");
    return 1;
}

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_PlotDataClick(benchmark::State& state)
{
    QTemporaryDir dir;
    SilentNotice notice;
    Viewer viewer(notice, dir.path());
    viewer.form->startUp();
    viewer.form->show();
    viewer.form->openDatabase(QStringLiteral(VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit"));
    settle();
    for (auto _ : state) {
        viewer.form->plotDatasetButton()->click();
        settle();
        state.PauseTiming();
        // The run list and its plot windows stay as short as on a fresh start.
        const auto runs = viewer.form->runs().count();
        if (runs != 1) {
            state.SkipWithError("the click did not make exactly one run");
            break;
        }
        viewer.form->removeRun(viewer.form->runs().at(0));
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlotDataClick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "startup") == 0) {
        return startup(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
