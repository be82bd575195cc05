#pragma once

// Which line of the run list is selected after the list is rebuilt, and which buttons that enables.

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

}  // namespace velmarine::app
