// The overview window computing the overview of a database as a user would start it, on the offscreen platform:
// how long until every dataset is in, the longest time the event loop was held up meanwhile (a 5 ms timer that
// records the largest gap between its ticks, less its interval), and the peak memory of the whole process.
// Usage: overview_window DB   (bench/overview.sh runs it side by side with cat)

#include "ui/OverviewWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: overview_window DB\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    velmarine::ui::OverviewWindow window({});
    window.resize(1400, 800);
    window.show();
    QApplication::processEvents();

    // How long the view's longest paint took (the largest piece of the window's own work on the event loop).
    class PaintClock : public QObject {
    public:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched == target) {
                QElapsedTimer paint;
                paint.start();
                timespec cpuStart{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
                watched->event(event);
                timespec cpuEnd{};
                clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
                const double cpuMs = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 +
                                     static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
                longestCpu = std::max(longestCpu, cpuMs);
                longest = std::max(longest, paint.nsecsElapsed());
                if (qEnvironmentVariableIsSet("VELMARINE_PAINT_LOG")) {
                    std::fprintf(stderr, "paint %.1f ms (%.1f ms of processor time)\n",
                                 static_cast<double>(paint.nsecsElapsed()) / 1e6, cpuMs);
                }
                ++count;
                return true;
            }
            return false;
        }
        QObject* target = nullptr;
        qint64 longest = 0;
        double longestCpu = 0;
        int count = 0;
    } paintClock;
    paintClock.target = window.view();
    window.view()->installEventFilter(&paintClock);

    constexpr qint64 kTickMs = 5;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(static_cast<int>(kTickMs));
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestStall = std::max(longestStall, now - lastTick - kTickMs);
        lastTick = now;
        if (!window.scanning()) {
            QApplication::quit();
        }
    });

    clock.start();
    if (!window.start(argv[1])) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    ticker.start();
    QApplication::exec();
    const qint64 elapsed = clock.elapsed();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const velmarine::DatabaseOverview& overview = *window.overview();
    std::printf(
        "datasets %d of %d in %.3f s; longest event-loop stall %lld ms; %d paints, the longest %.1f ms (%.1f ms "
        "of processor time at most); "
        "peak RSS %.1f MB\n",
        overview.datasetsDone(), overview.datasetCount(), static_cast<double>(elapsed) / 1000.0,
        static_cast<long long>(std::max<qint64>(0, longestStall)), paintClock.count,
        static_cast<double>(paintClock.longest) / 1e6, paintClock.longestCpu,
        static_cast<double>(usage.ru_maxrss) / 1024.0);
    return overview.complete() ? 0 : 1;
}
