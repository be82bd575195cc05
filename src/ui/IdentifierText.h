#pragma once

// How a run's identifier reads on screen (run list lines, plot window captions, proposed file names).

#include <QString>

#include <string_view>

namespace velmarine::ui {

// The identifier as UTF-8 when it is valid UTF-8, else byte for byte as Latin-1 (a save file written by another
// program in a single-byte character set). Only for showing: code that needs the run back keeps the
// identifier's own bytes.
QString identifierText(std::string_view id);

}  // namespace velmarine::ui
