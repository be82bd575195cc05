#include "QtTestApplication.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace velmarine::test {

namespace {

QApplication* application = nullptr;

// A static QApplication would be destroyed at exit, after Qt's own globals; a test environment's TearDown runs
// before that.
class QtEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { ensureQtApplication(); }
    void TearDown() override
    {
        delete application;
        application = nullptr;
    }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void ensureQtApplication()
{
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Settings the tests leave (the program's own where a test gives no file, Qt's file dialog history) go to a
    // folder of the tests, never into the user's own.
    qputenv("XDG_CONFIG_HOME", QDir::temp().filePath("velmarine-tests-config").toLocal8Bit());
    static int argc = 1;
    static char name[] = "velmarine_tests";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    // The data folder (the autosave fallback) is named after the application.
    QApplication::setApplicationName("Velmarine");
}

}  // namespace velmarine::test
