#pragma once

// The event loop in tests of windows: what a window does later (deferred deletions, continued acquisitions,
// timers due now) is done before the test looks, and a test that waits for something that never happens
// fails, naming it, instead of hanging or going on silently.

#include <functional>
#include <string_view>

namespace velmarine::test {

// Delivers events, deferred deletions included, until `done` holds; a test failure naming `what` when it does
// not within a generous bound (seconds of events). Whether it came true.
bool settleUntil(const std::function<bool()>& done, std::string_view what);

// Delivers events until the event loop has nothing left to do.
void settle();

}  // namespace velmarine::test
