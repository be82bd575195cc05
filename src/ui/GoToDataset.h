#pragma once

// What the Go to Dataset dialog does with what the user typed: a position jumps at once, an identifier starts a
// search, anything else is refused with a reason; and what a finished search means for the navigation and for
// the dialog. Plain rules, so tests drive them without a window.

#include "database/IdentifierSearch.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine::ui {

// What a typed number means: "17" can be the 17th dataset or the dataset whose identifier is 17.
enum class GoToKind { Position, Identifier };

struct GoToRequest {
    enum class Action { Jump, Search, Refuse };
    Action action = Action::Refuse;
    int position = 0;     // Jump: 1 … datasetCount
    std::int64_t id = 0;  // Search
    std::string message;  // Refuse: why, said in the dialog
};

// The request `text` makes in a database of `datasetCount` datasets.
GoToRequest readGoTo(GoToKind kind, std::string_view text, int datasetCount);

// The line under the field saying what it takes.
std::string goToHint(GoToKind kind, int datasetCount);

// The most matches the dialog lists; a database of zeros would otherwise list a million lines.
inline constexpr std::size_t kMaxOfferedMatches = 1000;

struct GoToOutcome {
    std::optional<int> shown;  // the dataset to show; none when nothing moves
    std::vector<int> offered;  // every match listed for the user to pick (several matches only)
    std::string message;       // said in the dialog; empty when the dialog's work is done
};

// What a search for `id` that ended with `matches` does: the first match is shown, several are offered, a
// search that found nothing, was cancelled or failed moves nothing.
GoToOutcome searchOutcome(std::int64_t id, const IdentifierMatches& matches);

}  // namespace velmarine::ui
