/*
 * Implements the helpers the header declares: the shared Qt application, a sample run read through
 * a database opened with a scripted prompt, and counts and bounds of dark pixels. The pixel
 * helpers clip the asked rectangle to the image first, and isDark also rejects points outside it,
 * so a rectangle lying partly off the image counts only what is on it.
 */
#include "QtTestSupport.h"

#include "support/qt/QtTestApplication.h"

#include "core/Prompt.h"
#include "database/Database.h"
#include "plot/DefaultView.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace velmarine::test {

void ensureQtApp()
{
    ensureQtApplication();
}

std::unique_ptr<Run> sampleRun(int n)
{
    ScriptedPrompt prompt;
    Database database(prompt);
    // Failures are recorded with EXPECT, not ASSERT, so a run is still returned and the caller's
    // later checks show the effect; takeRow is skipped when no row was read.
    EXPECT_TRUE(database.open(VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit"));
    const auto row = database.read(n);
    EXPECT_TRUE(row.has_value());
    auto run = std::make_unique<Run>();
    EXPECT_TRUE(row && run->takeRow(*row));
    run->setId("1 - sample");
    EXPECT_TRUE(resetView(*run, 1.05f));
    return run;
}

bool isDark(const QImage& image, int x, int y)
{
    // Gray below 128 on the 0 to 255 scale counts as dark; a point off the image is never dark.
    return image.valid(x, y) && qGray(image.pixel(x, y)) < 128;
}

int darkCount(const QImage& image, const QRect& rect)
{
    const QRect r = rect.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            count += isDark(image, x, y) ? 1 : 0;
        }
    }
    return count;
}

QRect darkBounds(const QImage& image, const QRect& rect)
{
    const QRect r = rect.intersected(image.rect());
    QRect bounds;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (isDark(image, x, y)) {
                // Uniting with a null QRect gives the other rectangle, so the first dark pixel
                // starts the box; with none, bounds stays null.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

}  // namespace velmarine::test
