/*
 * Looks up a command's entry in the key table and maps the navigation commands to dataset moves
 * through the spin bars' own arithmetic.
 */
#include "app/Shortcuts.h"

#include "app/Navigation.h"

#include <limits>
#include <stdexcept>

namespace velmarine::app {

const MainKey& mainKey(KeyCommand command)
{
    for (const MainKey& key : kMainKeys) {
        if (key.command == command) {
            return key;
        }
    }
    // Reached only for a command that has no entry in kMainKeys.
    throw std::logic_error("a key command without an entry in the key table");
}

std::optional<int> datasetStep(KeyCommand command)
{
    // One arrow of the bar that steps by 1, 10 or 1000 datasets: its upper arrow moves forward.
    const auto arrow = [](int bar, bool forward) { return navStep(bar, forward ? kNavRest - 1 : kNavRest + 1); };
    constexpr int kFar = std::numeric_limits<int>::max();
    switch (command) {
    case KeyCommand::NextDataset: return arrow(0, true);
    case KeyCommand::PreviousDataset: return arrow(0, false);
    case KeyCommand::Forward10: return arrow(1, true);
    case KeyCommand::Back10: return arrow(1, false);
    case KeyCommand::Forward1000: return arrow(3, true);
    case KeyCommand::Back1000: return arrow(3, false);
    // A move of int's maximum reaches beyond either end: navTarget raises the low end to 1, and
    // the high end is left to the database.
    case KeyCommand::FirstDataset: return -kFar;
    case KeyCommand::LastDataset: return kFar;
    default: return std::nullopt;
    }
}

}  // namespace velmarine::app
