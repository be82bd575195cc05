#pragma once

// The one QApplication of a Qt test program: made before the first test (the offscreen platform unless one is
// chosen) and deleted when the tests end, while Qt's own globals still exist.

namespace velmarine::test {

// Makes the application if there is none yet; the test environment calls it first, fixtures may call it again.
void ensureQtApplication();

}  // namespace velmarine::test
