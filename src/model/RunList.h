#pragma once

// The run collection: every run the user has in hand, in insertion order, each stored under its identifier.
// Keys are compared without regard to letter case (ASCII); positions are 1-based. A key is found through an
// index, and a taken identifier's first free "[DUPE # n]" prefix without trying the numbers already known to
// be taken, so adding a run costs the same however many runs the collection holds.

#include "model/Run.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmarine {

class RunList {
public:
    // Run identifier: the run number in decimal, " - ", the dataset text.
    static std::string makeRunId(std::int32_t r, std::string_view sdid);

    // Makes a new run (spectral, not saved, no window) with previousRunId = pID and the identifier useThisID, or,
    // when that is empty, makeRunId(runNumber, sdid). A taken identifier gets the first free prefix
    // "[DUPE # n]", n = 1, 2, ... The run is appended and returned; it lives until it is deleted.
    Run& Add(std::int32_t runNumber, std::string_view sdid = {}, std::string_view pID = {},
                  std::string_view useThisID = {});

    std::int32_t count() const { return static_cast<std::int32_t>(runs_.size()); }

    // Removes (and destroys, with its plot window) the run under a key or at a 1-based position; later runs
    // move down by one. False when there is no such run.
    bool Delete(std::string_view key);
    bool Delete(std::int32_t position);
    // Removes the run under a key and hands it to the caller, who decides when it goes (for instance after
    // the event that asked for the removal has returned); nullptr when there is no such run.
    std::unique_ptr<Run> Take(std::string_view key);

    // The run under a key or at a 1-based position; nullptr when there is none.
    Run* Item(std::string_view key);
    Run* Item(std::int32_t position);
    const Run* Item(std::string_view key) const;
    const Run* Item(std::int32_t position) const;

    // True when every run is marked saved (true for an empty collection).
    bool allSaved() const;

private:
    // The key in the form the index holds: ASCII letters in lower case.
    static std::string foldKey(std::string_view key);
    // Takes the run out of the collection and the index.
    std::unique_ptr<Run> remove(std::vector<std::unique_ptr<Run>>::iterator at);
    std::vector<std::unique_ptr<Run>>::iterator positionOf(const Run* run);

    std::vector<std::unique_ptr<Run>> runs_;
    std::unordered_map<std::string, Run*> byKey_;  // folded key -> run
    // Per folded identifier that has been given a prefix: every "[DUPE # n]" below this number was taken when
    // last looked at. Removing a prefixed run lowers it again.
    std::unordered_map<std::string, long long> freeDupeFrom_;
};

}  // namespace velmarine
