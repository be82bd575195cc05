#pragma once

// The plot code names Windows fonts ("Terminal" for the plot box, "Courier" and friends for the printer).
// Where a named family is not installed, a surface draws with the substitute listed here instead.

#include <QFont>

#include <string>

namespace velmarine::ui {

struct FontSubstitute {
    const char* asked;     // family the plot code names
    const char* family;    // installed family used when `asked` is missing
    bool fixedPitch;       // a typewriter face: every character as wide as the next
    double sizeFactor;     // applied to the point size, to keep the look of the original
};

// Terminal is a fixed-pitch raster font; DejaVu Sans Mono at the same point size has a similar line height.
inline constexpr FontSubstitute kFontSubstitutes[] = {
    {"Terminal", "DejaVu Sans Mono", true, 1.0},
    {"Courier", "DejaVu Sans Mono", true, 1.0},
    {"Courier New", "DejaVu Sans Mono", true, 1.0},
    {"Andale Mono", "DejaVu Sans Mono", true, 1.0},
    {"Lucida Console", "DejaVu Sans Mono", true, 1.0},
    {"MS Sans Serif", "DejaVu Sans", false, 1.0},
};

// The font to draw with for a requested family, size and weight: the family itself when it is installed,
// else its substitute, else the family as Qt's own matching resolves it.
QFont resolveFont(const std::string& family, double sizePoints, bool bold);

}  // namespace velmarine::ui
