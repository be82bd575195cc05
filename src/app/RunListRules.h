#pragma once

// Which line of the run list is selected after the list is rebuilt, which buttons that enables, and how a
// run's identifier reads as a line.

#include <QString>

#include <string_view>

namespace velmarine::app {

// `remembered` is the line selected before the rebuild (-1 for none), `count` the number of lines now.
// A line that still exists stays selected, nothing selected stays so, and a line past the end gives way to
// the last line (none in an empty list).
int selectionAfterRefresh(int remembered, int count);

// "Remove Dataset", "Show   Plot" and "Save Dataset..." are usable exactly when a line is selected.
inline bool runButtonsEnabled(int selected)
{
    return selected >= 0;
}

// The line of a run: its identifier as UTF-8 when it is valid UTF-8, else byte for byte as Latin-1 (a save file
// written by another program in a single-byte character set). Only shown: a line maps back to its run by the
// identifier's own bytes, kept beside it.
QString runLineText(std::string_view id);

}  // namespace velmarine::app
