/*
 * Keeps the runs in a vector of owned pointers, which gives their order and positions. byKey_ maps
 * each case-folded identifier to its run for lookup. add builds a run, settles a free identifier
 * for it, and records it in both structures. Each removal goes through detach, which drops the run
 * from both and can lower the dupe counter in freeDupeFrom_ when a prefixed run leaves. The
 * non-const find and at call their const forms.
 */
#include "model/RunList.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace velmarine {

namespace {

constexpr std::string_view kDupeOpen = "[DUPE # ";
constexpr std::string_view kFoldedDupeOpen = "[dupe # ";

char lower(char c)
{
    // Only ASCII A-Z are folded; every other byte, including UTF-8 bytes, is kept as it is.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

struct DupePrefix {
    long long number = 0;
    std::string_view identifier;  // what follows the prefix
};

// The prefix of a folded "[dupe # n]identifier" key.
std::optional<DupePrefix> dupePrefix(std::string_view folded)
{
    if (!folded.starts_with(kFoldedDupeOpen)) {
        return std::nullopt;
    }
    folded.remove_prefix(kFoldedDupeOpen.size());
    const auto close = folded.find(']');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    long long number = 0;
    const char* end = folded.data() + close;
    // The digits must run right up to the ']': "[dupe # 3]7 - x" gives 3 and "7 - x", while "[dupe
    // # 3a]" or "[dupe # ]" gives nullopt.
    const auto [ptr, ec] = std::from_chars(folded.data(), end, number);
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return DupePrefix{number, folded.substr(close + 1)};
}

}  // namespace

std::string RunList::makeRunId(std::int32_t r, std::string_view sdid)
{
    std::string id = std::to_string(r);
    id += " - ";
    id += sdid;
    return id;
}

std::string RunList::foldKey(std::string_view key)
{
    std::string folded(key);
    std::transform(folded.begin(), folded.end(), folded.begin(), lower);
    return folded;
}

Run& RunList::add(std::int32_t runNumber, std::string_view sdid, std::string_view pID, std::string_view useThisID)
{
    auto run = std::make_unique<Run>();
    run->previousRunId = std::string(pID);
    run->saved = false;
    // A non-empty useThisID wins over the identifier made from the number and the dataset.
    run->setId(useThisID.empty() ? makeRunId(runNumber, sdid) : std::string(useThisID));
    run->number = runNumber;
    run->datasetId = std::string(sdid);

    // The index key is the folded final identifier, which is also what detach recomputes from
    // run->id().
    std::string key = foldKey(run->id());
    if (byKey_.contains(key)) {
        // The first free n, starting above the numbers known to be taken.
        long long& from = freeDupeFrom_.try_emplace(key, 1).first->second;
        std::string candidate;
        // The search starts at the counter. Suppose "1 - a" and "[dupe # 1]1 - a" are taken and
        // the counter is 1: then n = 2 is used and the counter becomes 3.
        for (long long n = from;; ++n) {
            candidate = std::string(kFoldedDupeOpen) + std::to_string(n) + "]" + key;
            if (!byKey_.contains(candidate)) {
                from = n + 1;
                // The shown identifier gets the upper-case prefix and keeps its original letter
                // case, while the key built above is all folded.
                run->overrideId(std::string(kDupeOpen) + std::to_string(n) + "]" + run->id());
                break;
            }
        }
        // The key becomes the prefixed folded form, matching foldKey of the new identifier.
        key = std::move(candidate);
    }
    byKey_.emplace(std::move(key), run.get());
    runs_.push_back(std::move(run));
    return *runs_.back();
}

std::vector<std::unique_ptr<Run>>::iterator RunList::positionOf(const Run* run)
{
    // Newest first: a loader takes back the run it has just added.
    const auto found =
        std::find_if(runs_.rbegin(), runs_.rend(), [run](const auto& held) { return held.get() == run; });
    // prev(found.base()) turns the reverse iterator back into a forward one on the same element; a
    // run not found gives end().
    return found == runs_.rend() ? runs_.end() : std::prev(found.base());
}

std::unique_ptr<Run> RunList::detach(std::vector<std::unique_ptr<Run>>::iterator at)
{
    // The pointer is moved out before erase, so the run outlives its slot.
    std::unique_ptr<Run> run = std::move(*at);
    runs_.erase(at);
    const std::string key = foldKey(run->id());
    byKey_.erase(key);
    // A freed prefix number is free again for its identifier.
    if (const auto prefix = dupePrefix(key)) {
        // freeDupeFrom_ is keyed by the folded identifier without the prefix, which is exactly
        // what dupePrefix returns after it.
        const auto from = freeDupeFrom_.find(std::string(prefix->identifier));
        if (from != freeDupeFrom_.end() && prefix->number < from->second) {
            // The counter only moves down, and never below 1. For example, with a counter of 4,
            // removing "[dupe # 2]..." sets it to 2, so the next duplicate tries 2 first.
            from->second = std::max(prefix->number, 1LL);
        }
    }
    return run;
}

bool RunList::remove(std::string_view key)
{
    return take(key) != nullptr;
}

bool RunList::remove(std::int32_t position)
{
    if (position < 0 || position >= count()) {
        return false;
    }
    // Erasing shifts every later run down one position.
    detach(runs_.begin() + position);
    return true;
}

std::unique_ptr<Run> RunList::take(std::string_view key)
{
    Run* run = find(key);
    if (run == nullptr) {
        return nullptr;
    }
    // The run found through the index is located in runs_ by its address, searching from the
    // newest.
    return detach(positionOf(run));
}

Run* RunList::find(std::string_view key)
{
    return const_cast<Run*>(std::as_const(*this).find(key));
}

const Run* RunList::find(std::string_view key) const
{
    // The key is folded before the lookup, so "ABC" finds a run stored as "abc".
    const auto found = byKey_.find(foldKey(key));
    return found == byKey_.end() ? nullptr : found->second;
}

Run* RunList::at(std::int32_t position)
{
    return const_cast<Run*>(std::as_const(*this).at(position));
}

const Run* RunList::at(std::int32_t position) const
{
    if (position < 0 || position >= count()) {
        return nullptr;
    }
    return runs_[static_cast<std::size_t>(position)].get();
}

bool RunList::allSaved() const
{
    // all_of gives true on an empty vector.
    return std::all_of(runs_.begin(), runs_.end(), [](const auto& run) { return run->saved; });
}

}  // namespace velmarine
