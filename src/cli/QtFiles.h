#pragma once

// What the commands that draw into files share: the --size option and Qt without a display.

#include <QGuiApplication>
#include <QSize>

#include <memory>
#include <string>

namespace velmarine::cli {

// "WIDTHxHEIGHT" in pixels, each 1 to 20000; a usage error otherwise.
QSize parseSize(const std::string& text);

// Qt draws without a display: the offscreen platform unless the caller chose one.
std::unique_ptr<QGuiApplication> makeGuiApplication();

}  // namespace velmarine::cli
