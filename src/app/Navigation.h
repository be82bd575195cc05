#pragma once

// The arithmetic of the five spin bars that step through the database. Bar k moves by 10^k datasets per
// step; a bar rests at value 10, its upper arrow lowers it to 9 (one step forward), its lower arrow raises it
// to 11 (one step back), and dragging its thumb to v moves by (10 - v) steps.

#include <optional>

namespace velmarine::app {

inline constexpr int kNavBars = 5;
inline constexpr int kNavMin = 0;
inline constexpr int kNavMax = 20;
inline constexpr int kNavRest = 10;

// The move that bar k's new value asks for; nullopt at the resting value (the bar's own reset).
std::optional<int> navStep(int bar, int value);

// The position a move asks the database for: never below 1, no upper limit (the database clamps that), and
// saturating instead of overflowing.
int navTarget(int position, int step);

}  // namespace velmarine::app
