#pragma once

// Every key of the main window and of a plot window, and the plot window's mouse actions, in one table: the
// main window's menus take their keys from it and Help > Keyboard Shortcuts lists it. Keys are written as
// QKeySequence's portable text.

#include <array>
#include <optional>

namespace velmarine::app {

enum class KeyCommand {
    NextDataset,
    PreviousDataset,
    Forward10,
    Back10,
    Forward1000,
    Back1000,
    FirstDataset,
    LastDataset,
    PlotDataset,
    GoToDataset,
    LoadDatabase,
    Exit,
};

struct MainKey {
    KeyCommand command;
    const char* keys;      // several keys separated by "; "
    const char* menuText;  // the item of the Dataset menu; nullptr for the items of other menus
    const char* does;      // what the Keyboard Shortcuts dialog says
};

// The main window's keys work from every window of the program. The Dataset menu lists the entries that have a
// menu text, in this order.
inline constexpr std::array kMainKeys{
    MainKey{KeyCommand::NextDataset, "Ctrl+Right", "&Next Dataset", "Next dataset"},
    MainKey{KeyCommand::PreviousDataset, "Ctrl+Left", "P&revious Dataset", "Previous dataset"},
    MainKey{KeyCommand::Forward10, "Ctrl+Shift+Right", "Forward 10", "10 datasets forward"},
    MainKey{KeyCommand::Back10, "Ctrl+Shift+Left", "Back 10", "10 datasets back"},
    MainKey{KeyCommand::Forward1000, "Ctrl+PgDown", "Forward 1000", "1000 datasets forward"},
    MainKey{KeyCommand::Back1000, "Ctrl+PgUp", "Back 1000", "1000 datasets back"},
    MainKey{KeyCommand::FirstDataset, "Ctrl+Home", "&First Dataset", "First dataset"},
    MainKey{KeyCommand::LastDataset, "Ctrl+End", "&Last Dataset", "Last dataset"},
    MainKey{KeyCommand::PlotDataset, "Ctrl+Return; F5", "&Plot Dataset", "Plot the dataset shown (<--Plot Data)"},
    MainKey{KeyCommand::GoToDataset, "Ctrl+G", nullptr, "Go to Dataset..."},
    MainKey{KeyCommand::LoadDatabase, "Ctrl+O", nullptr, "Load a database (File menu)"},
    MainKey{KeyCommand::Exit, "Ctrl+Q", nullptr, "Exit"},
};

// The main window's keys of its View menu, which the View menu sets itself.
struct KeyLine {
    const char* keys;
    const char* does;
};
inline constexpr std::array kViewMenuKeys{
    KeyLine{"Ctrl+Shift+O", "Database Overview"},
    KeyLine{"Ctrl+K", "Compare Runs..."},
};

// The run list's keys, which work while the list has the focus: the keyboard's double click and the button
// beside the list.
inline constexpr std::array kRunListKeys{
    KeyLine{"Return; Enter", "Show the selected run's plot (Show Plot)"},
    KeyLine{"Del", "Remove the selected run (Remove Dataset)"},
};

// A plot window's keys, which work while that window is active.
inline constexpr std::array kPlotWindowKeys{
    KeyLine{"Ctrl+P", "Print..."},
    KeyLine{"Ctrl+S", "Save Plot As..."},
    KeyLine{"Ctrl+W", "Hide"},
    KeyLine{"Ctrl+C", "Copy the plot as shown"},
    KeyLine{"Ctrl+E", "Export the run's data as CSV"},
    KeyLine{"Esc", "Cancel a zoom drag"},
};

// The main window's mouse actions beyond its buttons.
inline constexpr std::array kMainWindowMouse{
    KeyLine{"Drop a .fit file", "Open it as the database (Load Database)"},
    KeyLine{"Drop a .vlm file", "Load its runs (Load Spectra)"},
};

// A plot window's mouse actions.
inline constexpr std::array kPlotWindowMouse{
    KeyLine{"Left drag", "Zoom to the rectangle dragged"},
    KeyLine{"Right click", "Reset to the run's own spectrum"},
    KeyLine{"Shift + right click", "Reset to a wider window around the spectrum"},
};

// The table's entry for `command`.
const MainKey& mainKey(KeyCommand command);

// The move of a navigation command, in datasets, as the spin bars move: the first and last datasets are asked
// for beyond the ends and the navigation clamps. None for the other commands.
std::optional<int> datasetStep(KeyCommand command);

}  // namespace velmarine::app
