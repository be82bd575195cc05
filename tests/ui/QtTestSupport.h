#pragma once

// Helpers of the Qt surface tests: the one QApplication of the test program (offscreen platform), a run made
// from the sample database, and pixel questions about rendered images.

#include "model/Run.h"

#include <QImage>
#include <QRect>

#include <memory>

namespace velmarine::test {

// Creates the application on first use (the offscreen platform unless one is chosen).
void ensureQtApp();
// As a fixture's first member: the application exists before any surface member is made.
struct QtApp {
    QtApp() { ensureQtApp(); }
};

// A run made from dataset n of examples/vemdb_sample.fit, with its default data window (yScal 1.05).
std::unique_ptr<Run> sampleRun(int n = 1);

bool isDark(const QImage& image, int x, int y);
// Dark pixels inside the rectangle (clipped to the image).
int darkCount(const QImage& image, const QRect& rect);
// The bounding box of the dark pixels inside the rectangle; null when there are none.
QRect darkBounds(const QImage& image, const QRect& rect);

}  // namespace velmarine::test
