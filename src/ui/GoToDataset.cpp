/*
 * Turns typed text into a Go to Dataset request, and a finished identifier search into what the
 * dialog shows. readGoTo parses the text with parseIdentifier for both kinds. An identifier then
 * starts a search; a position is checked against 1…datasetCount. goToHint gives the matching line
 * under the field. searchOutcome is called once the search has ended and maps its end state and
 * matches to the dataset shown, the positions offered and the message.
 */
#include "ui/GoToDataset.h"

#include <algorithm>

namespace velmarine::ui {

namespace {

// The positions named in the several-matches line; the list below it holds the rest.
constexpr std::size_t kNamedMatches = 10;

std::string range(int datasetCount)
{
    return "from 1 to " + std::to_string(datasetCount);
}

// Empty text counts as blank as well.
bool blank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

GoToRequest readGoTo(GoToKind kind, std::string_view text, int datasetCount)
{
    GoToRequest request;
    // Positions are whole numbers written as identifiers are, so both read alike.
    const auto number = parseIdentifier(text);
    if (kind == GoToKind::Identifier) {
        if (number) {
            request.action = GoToRequest::Action::Search;
            request.id = *number;
        } else if (blank(text)) {
            request.message = "Type the identifier to look for.";
        } else {
            request.message = "\"" + std::string(text) + "\" is not an identifier: identifiers are whole numbers.";
        }
        return request;
    }
    if (!number) {
        request.message = blank(text) ? "Type a position " + range(datasetCount) + "."
                                      : "\"" + std::string(text) + "\" is not a position: type a whole number " +
                                            range(datasetCount) + ".";
        return request;
    }
    // With 40 datasets, "0" and "41" are refused while "40" jumps.
    if (*number < 1 || *number > datasetCount) {
        request.message =
            "There is no dataset " + std::to_string(*number) + ": positions go " + range(datasetCount) + ".";
        return request;
    }
    request.action = GoToRequest::Action::Jump;
    // After the range check the number fits in int.
    request.position = static_cast<int>(*number);
    return request;
}

std::string goToHint(GoToKind kind, int datasetCount)
{
    if (kind == GoToKind::Identifier) {
        return "An identifier as shown under the position, looked for in all " + std::to_string(datasetCount) +
               " datasets.";
    }
    return "A position " + range(datasetCount) + ".";
}

GoToOutcome searchOutcome(std::int64_t id, const IdentifierMatches& matches)
{
    GoToOutcome outcome;
    switch (matches.end) {
    // A cancelled or failed search returns before positions are read, so shown stays empty and
    // nothing moves.
    case ScanEnd::Stopped: outcome.message = "Search cancelled; nothing has moved."; return outcome;
    case ScanEnd::Failed: outcome.message = "Cannot read the database:\n" + matches.error; return outcome;
    case ScanEnd::Finished: break;
    }
    const std::vector<int>& found = matches.positions;
    if (found.empty()) {
        outcome.message = "No dataset has the identifier " + std::to_string(id) + ".";
        return outcome;
    }
    // The first match is shown even when there are several; a single match leaves the message
    // empty, which tells the dialog its work is done.
    outcome.shown = found.front();
    if (found.size() == 1) {
        return outcome;
    }
    // With 1500 matches, 1000 are offered, 10 are named followed by "…", and a note says that the
    // first 1000 are listed.
    const std::size_t offered = std::min(found.size(), kMaxOfferedMatches);
    outcome.offered.assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(offered));
    outcome.message = std::to_string(found.size()) + " datasets have this identifier: ";
    const std::size_t named = std::min(found.size(), kNamedMatches);
    for (std::size_t i = 0; i < named; ++i) {
        outcome.message += (i == 0 ? "" : ", ") + std::to_string(found[i]);
    }
    if (named < found.size()) {
        outcome.message += ", …";
    }
    if (offered < found.size()) {
        outcome.message += "\n(the first " + std::to_string(offered) + " are listed)";
    }
    return outcome;
}

}  // namespace velmarine::ui
