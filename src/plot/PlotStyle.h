#pragma once

// The texts and figures every plot shares: a run's plot box, the files drawn as it shows the run, the printed
// page and the overlays.

namespace velmarine {

inline constexpr const char* kPlotTitle = "Spectral Plot";
inline constexpr const char* kYTitle = " I/F";
inline constexpr const char* kLineProbe = "123457890gy";  // one text line (spelled so: no 6)
// A new run's data window: its values with 5 % above the highest.
inline constexpr float kDefaultMargin = 1.05f;
// The plot box's font, on screen and in files drawn as the window shows a run: Windows' "Terminal", 6 point,
// bold (see the README for the font drawn instead).
inline constexpr const char* kPlotFontName = "Terminal";
inline constexpr float kPlotFontSize = 6.0f;
inline constexpr bool kPlotFontBold = true;

}  // namespace velmarine
