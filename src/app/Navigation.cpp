/*
 * Turns a spin bar's value into a signed dataset move, then adds the move to a position in 64 bits
 * and clamps the sum to 1 through int's maximum.
 */
#include "app/Navigation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velmarine::app {

std::optional<int> navStep(int bar, int value)
{
    if (value == kNavRest || bar < 0 || bar >= kNavBars) {
        return std::nullopt;
    }
    int power = 1;
    for (int k = 0; k < bar; ++k) {
        power *= 10;
    }
    // Bar 2 at 11 gives (10 - 11) * 100 = -100, that is 100 back.
    return (kNavRest - value) * power;
}

int navTarget(int position, int step)
{
    const std::int64_t wanted = static_cast<std::int64_t>(position) + step;
    return static_cast<int>(std::clamp<std::int64_t>(wanted, 1, std::numeric_limits<int>::max()));
}

}  // namespace velmarine::app
