#pragma once

// The run collection: every run the user has in hand, in insertion order, each stored under its identifier.
// Keys are compared without regard to letter case (ASCII); positions are 0-based. A key is found through an
// index, and a taken identifier's first free "[DUPE # n]" prefix without trying the numbers already known to
// be taken, so adding a run costs the same however many runs the collection holds.

#include "model/Run.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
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
    // "[DUPE # n]", n = 1, 2, ... The run is appended and returned; it lives until it is removed.
    Run& add(std::int32_t runNumber, std::string_view sdid = {}, std::string_view pID = {},
             std::string_view useThisID = {});

    std::int32_t count() const { return static_cast<std::int32_t>(runs_.size()); }

    // Removes (and destroys) the run under a key or at a position; later runs move down
    // by one. False when there is no such run.
    bool remove(std::string_view key);
    bool remove(std::int32_t position);
    // Removes the run under a key and hands it to the caller, who decides when it goes (for instance after
    // the event that asked for the removal has returned); nullptr when there is no such run.
    std::unique_ptr<Run> take(std::string_view key);

    // The run under a key; nullptr when there is none.
    Run* find(std::string_view key);
    const Run* find(std::string_view key) const;
    // The run at a position; nullptr when there is none.
    Run* at(std::int32_t position);
    const Run* at(std::int32_t position) const;

    // The runs in order, as Run& (or const Run&).
    template <typename RunT, typename Base> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Run;
        using difference_type = std::ptrdiff_t;
        using pointer = RunT*;
        using reference = RunT&;

        Iterator() = default;
        explicit Iterator(const Base& base) : base_(base) {}
        reference operator*() const { return **base_; }
        pointer operator->() const { return base_->get(); }
        Iterator& operator++()
        {
            ++base_;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++base_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Base base_{};
    };
    using iterator = Iterator<Run, std::vector<std::unique_ptr<Run>>::const_iterator>;
    using const_iterator = Iterator<const Run, std::vector<std::unique_ptr<Run>>::const_iterator>;

    iterator begin() { return iterator(runs_.cbegin()); }
    iterator end() { return iterator(runs_.cend()); }
    const_iterator begin() const { return const_iterator(runs_.cbegin()); }
    const_iterator end() const { return const_iterator(runs_.cend()); }

    // True when every run is marked saved (true for an empty collection).
    bool allSaved() const;

private:
    // The key in the form the index holds: ASCII letters in lower case.
    static std::string foldKey(std::string_view key);
    // Takes the run out of the collection and the index.
    std::unique_ptr<Run> detach(std::vector<std::unique_ptr<Run>>::iterator at);
    std::vector<std::unique_ptr<Run>>::iterator positionOf(const Run* run);

    std::vector<std::unique_ptr<Run>> runs_;
    std::unordered_map<std::string, Run*> byKey_;  // folded key -> run
    // Per folded identifier that has been given a prefix: every "[DUPE # n]" below this number was taken when
    // last looked at. Removing a prefixed run lowers it again.
    std::unordered_map<std::string, long long> freeDupeFrom_;
};

}  // namespace velmarine
