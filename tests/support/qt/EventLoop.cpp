#include "EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace velmarine::test {

namespace {

// Far beyond what any window needs; only a loop that never ends reaches it.
constexpr qint64 kBoundMs = 10'000;
// Rounds in a row that deliver nothing before the loop counts as idle: a deferred deletion may post more.
constexpr int kQuietRounds = 3;

// Counts the events the application delivers, to every object of the main thread.
class EventCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override
    {
        ++count;
        return false;
    }
};

// One round: deferred deletions, posted events, then whatever is due (timers, window system events). Whether
// anything was delivered.
bool deliverRound()
{
    EventCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::instance()->removeEventFilter(&counter);
    return counter.count > 0;
}

}  // namespace

bool settleUntil(const std::function<bool()>& done, std::string_view what)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kBoundMs) {
            ADD_FAILURE() << "waited " << kBoundMs << " ms of events for " << what << ", in vain";
            return false;
        }
        deliverRound();
    }
    return true;
}

void settle()
{
    int quiet = 0;
    settleUntil(
        [&quiet] {
            quiet = deliverRound() ? 0 : quiet + 1;
            return quiet >= kQuietRounds;
        },
        "the event loop to run out of events");
}

}  // namespace velmarine::test
