/*
 * Fixed design data for the main window: its caption and client size in twips, each button's
 * object name, caption, tool tip and rectangle, the navigation frame with its spin bars and
 * labels, the run list, and the menu captions. Buttons are declared one by one and then gathered
 * into arrays, where each button's index matches the digit that ends its name.
 */
#pragma once

// The main window as designed: every control's caption, tool tip and place (twips; controls of the navigation
// frame are placed inside the frame), the menus and the design size of the client area.

#include "ui/TwipsMapping.h"

#include <array>

namespace velmarine::app::design {

using ui::TwipsRect;

// All rectangles fit within the client area: the list ends at 1800 + 1980 = 3780, under 3825, and
// the widest controls end at 120 + 5055 = 5175, under 5310.
inline constexpr int kClientWidth = 5310;
inline constexpr int kClientHeight = 3825;
inline constexpr const char* kCaption = "Velmarine";

struct ButtonDesign {
    const char* name;
    const char* caption;
    const char* toolTip;
    TwipsRect rect;
};

// The file buttons.
inline constexpr ButtonDesign kOpenDatabaseButton{
    "mnuFileLoadSave0", "Load Database", "Load database (vemdb*.fit) from file", {120, 240, 855, 495}};
inline constexpr ButtonDesign kLoadRunsButton{
    "mnuFileLoadSave1", "Load Spectra", "Load dataset(s) from file", {120, 840, 855, 495}};
inline constexpr ButtonDesign kSaveRunButton{
    "mnuFileLoadSave2", "Save Dataset...", "Save selected dataset to file", {3600, 240, 855, 495}};
inline constexpr std::array<ButtonDesign, 3> kFileButtons{kOpenDatabaseButton, kLoadRunsButton, kSaveRunButton};

// The run buttons and Exit.
inline constexpr ButtonDesign kShowPlotButton{
    "mainButton0", "Show   Plot", "Show plot of selected dataset", {2760, 840, 855, 495}};
inline constexpr ButtonDesign kRemoveRunButton{
    "mainButton1", "Remove Dataset", "Remove selected dataset from list (no Undo!)", {3600, 840, 855, 495}};
// Exit's top of 240 plus its height of 1095 gives 1335, the navigation frame's full height.
inline constexpr ButtonDesign kExitButton{"mainButton2", "Exit", "Exit Velmarine program", {4560, 240, 735, 1095}};
inline constexpr ButtonDesign kPlotDatasetButton{
    "mainButton3", "<--Plot           Data", "Plot this dataset", {2760, 240, 855, 495}};
// Exit stays at index 2 to match mainButton2, though it is placed rightmost.
inline constexpr std::array<ButtonDesign, 4> kMainButtons{kShowPlotButton, kRemoveRunButton, kExitButton,
                                                          kPlotDatasetButton};

inline constexpr const char* kNavCaption = "Navigate Database";
inline constexpr const char* kNavToolTip = "Search for dataset to plot";
inline constexpr TwipsRect kNavFrame{1080, 0, 1575, 1335};

inline constexpr const char* kDsAndIdToolTip = "Position in Database; MET";
inline constexpr TwipsRect kDsAndId{240, 240, 1215, 495};

// stepBar(k) stands at left kNavBarLeft[k]: bar 4 leftmost, bar 0 (steps of 1) rightmost.
inline constexpr std::array<int, 5> kNavBarLeft{1200, 960, 720, 480, 240};
inline constexpr int kNavBarTop = 720;
// The five bars span 240 to 1200 + 255 = 1455, the same span as kDsAndId and kDsDelta (240 +
// 1215).
inline constexpr int kNavBarWidth = 255;
inline constexpr int kNavBarHeight = 375;

inline constexpr const char* kDsDeltaCaption = "+-1      1,     1       1      1";
inline constexpr const char* kDsDeltaFont = "MS Serif";
// At 20 twips a point, 6-point text needs 120 twips, which fits the 135-twip strip of kDsDelta.
inline constexpr int kDsDeltaPoints = 6;
inline constexpr TwipsRect kDsDelta{240, 1080, 1215, 135};

inline constexpr TwipsRect kSaveLabel{120, 1440, 5055, 255};
inline constexpr int kLineLeft = 120;
inline constexpr int kLineRight = 5160;
// The line lies at the list's top, 1800, below the save label, which ends at 1440 + 255 = 1695.
inline constexpr int kLineY = 1800;

inline constexpr const char* kListToolTip = "List of plotted datasets; click to select one";
inline constexpr TwipsRect kList{120, 1800, 5055, 1980};

// An ampersand marks the next letter as the access key, here and in every caption below.
inline constexpr const char* kFileMenu = "&File";
struct MenuItemDesign {
    const char* name;
    const char* caption;
};
inline constexpr MenuItemDesign kOpenDatabaseItem{"fileSub0", "&Load Vemra DB"};
inline constexpr MenuItemDesign kLoadRunsItem{"fileSub1", "Load S&pectra ..."};
inline constexpr MenuItemDesign kSaveRunItem{"fileSub2", "Save Spectra &As ..."};
inline constexpr MenuItemDesign kExitItem{"fileSub3", "E&xit"};
inline constexpr const char* kOptionsMenu = "&Options";
inline constexpr const char* kPtrWorkaround = "Set Printer Bug &Workaround (Canon BJC)";
inline constexpr const char* kViewAutosaveName = "View Autosa&ve File Name ...";
inline constexpr const char* kUseSimulatedData = "Use Si&mulated data";
inline constexpr const char* kContinueWithNext = "&Continue reading next spectrum";

}  // namespace velmarine::app::design
