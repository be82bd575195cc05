/*
 * Keeps runs as an ordered vector of owned SpecData objects, found by identifier regardless of
 * ASCII case or by 1-based position. Add builds a run, makes its identifier unique in the
 * collection with a "[DUPE # n]" prefix, and appends it; Delete and Take remove a run by key or
 * position, Take handing ownership to the caller; Item returns a pointer that stays owned by the
 * collection.
 */
#include "model/SpecDataCol.h"

#include <algorithm>
#include <utility>

namespace velmarine {

namespace {

char lower(char c)
{
    // Only ASCII letters are folded; every other byte must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameKey(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

// For example, run 12 with dataset identifier "AB" gives "12 - AB".
std::string SpecDataCol::BuildMstrID(std::int32_t r, std::string_view sdid)
{
    std::string id = std::to_string(r);
    id += " - ";
    id += sdid;
    return id;
}

std::vector<std::unique_ptr<SpecData>>::const_iterator SpecDataCol::find(std::string_view key) const
{
    // Linear search; the first match in collection order wins.
    return std::find_if(runs_.begin(), runs_.end(), [key](const auto& run) { return sameKey(run->ID(), key); });
}

SpecData& SpecDataCol::Add(std::int32_t Run, std::string_view sdid, std::string_view pID, std::string_view useThisID)
{
    auto run = std::make_unique<SpecData>();
    run->prevID = std::string(pID);
    run->Saved = false;
    run->testType = 1;
    run->setID(useThisID.empty() ? BuildMstrID(Run, sdid) : std::string(useThisID));
    run->Run = Run;
    run->MyID = std::string(sdid);

    const std::string identifier = run->ID();
    std::string candidate = identifier;
    // Each try prefixes the original identifier, so the second clash gives "[DUPE # 2]X", not a
    // doubled prefix; the case-insensitive find makes "x" clash with "X".
    for (long long n = 1; find(candidate) != runs_.end(); ++n) {
        candidate = "[DUPE # " + std::to_string(n) + "]" + identifier;
    }
    if (candidate != identifier) {
        // overrideID is needed because setID ignores any call after the first.
        run->overrideID(std::move(candidate));
    }
    runs_.push_back(std::move(run));
    return *runs_.back();
}

bool SpecDataCol::Delete(std::string_view key)
{
    const auto it = find(key);
    if (it == runs_.end()) {
        return false;
    }
    runs_.erase(it);
    return true;
}

bool SpecDataCol::Delete(std::int32_t position)
{
    // Positions are 1-based; 0, negatives and anything past count() give false.
    if (position < 1 || position > count()) {
        return false;
    }
    runs_.erase(runs_.begin() + (position - 1));
    return true;
}

std::unique_ptr<SpecData> SpecDataCol::Take(std::string_view key)
{
    const auto it = find(key);
    if (it == runs_.end()) {
        return nullptr;
    }
    // The pointer is moved out before the slot is erased, so the run outlives its place in the
    // vector.
    auto run = std::move(runs_[static_cast<std::size_t>(it - runs_.begin())]);
    runs_.erase(it);
    return run;
}

SpecData* SpecDataCol::Item(std::string_view key)
{
    // The const overloads hold the lookup; the const_cast only removes the const added by
    // as_const.
    return const_cast<SpecData*>(std::as_const(*this).Item(key));
}

SpecData* SpecDataCol::Item(std::int32_t position)
{
    return const_cast<SpecData*>(std::as_const(*this).Item(position));
}

const SpecData* SpecDataCol::Item(std::string_view key) const
{
    const auto it = find(key);
    return it == runs_.end() ? nullptr : it->get();
}

const SpecData* SpecDataCol::Item(std::int32_t position) const
{
    if (position < 1 || position > count()) {
        return nullptr;
    }
    return runs_[static_cast<std::size_t>(position - 1)].get();
}

bool SpecDataCol::allSaved() const
{
    return std::all_of(runs_.begin(), runs_.end(), [](const auto& run) { return run->Saved; });
}

}  // namespace velmarine
