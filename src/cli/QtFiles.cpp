/*
 * Parses the --size option and starts a Qt application that needs no display.
 */
#include "cli/QtFiles.h"

#include "cli/Cli.h"

namespace velmarine::cli {

QSize parseSize(const std::string& text)
{
    // Splits at the first 'x': "640x480" gives 640 and 480, and "640" alone is a usage error.
    const auto x = text.find('x');
    if (x == std::string::npos) {
        throw UsageError("--size must be WIDTHxHEIGHT in pixels: " + text);
    }
    const int w = toInt(text.substr(0, x), "width");
    const int h = toInt(text.substr(x + 1), "height");
    if (w < 1 || h < 1 || w > 20000 || h > 20000) {
        throw UsageError("--size must be between 1x1 and 20000x20000: " + text);
    }
    return QSize(w, h);
}

std::unique_ptr<QGuiApplication> makeGuiApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // These are static because QGuiApplication requires argc and argv to stay valid for as long as
    // it exists.
    static int argc = 1;
    static char name[] = "velmarine-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace velmarine::cli
