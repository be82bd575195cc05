#pragma once

// The plot code names Windows fonts ("Terminal" for the plot box, "Courier" and friends for the printer).
// Where a named family is not installed, a surface draws with the substitute listed here instead.

#include <QFont>

#include <string>

namespace velmarine::ui {

struct FontSubstitute {
    const char* asked;   // family the plot code names
    const char* family;  // installed family drawn when `asked` is missing
    bool fixedPitch;     // a typewriter face: every character as wide as the next
};

// Same point size: DejaVu Sans Mono's line at 6 points is about as high as Terminal's 8-pixel cell.
inline constexpr FontSubstitute kFontSubstitutes[] = {
    {"Terminal", "DejaVu Sans Mono", true},        // the plot box (a raster font)
    {"Courier", "DejaVu Sans Mono", true},         // the printed page tries these four in turn
    {"Courier New", "DejaVu Sans Mono", true},     // and keeps the first that a printer
    {"Andale Mono", "DejaVu Sans Mono", true},     // reads back under its own name,
    {"Lucida Console", "DejaVu Sans Mono", true},  // else the last
    {"MS Sans Serif", "DejaVu Sans", false},       // a new surface's font
};

// The font to draw with for a requested family, size and weight: the family itself when it is installed,
// else its substitute, else the family as Qt's own matching resolves it.
QFont resolveFont(const std::string& family, double sizePoints, bool bold);

}  // namespace velmarine::ui
