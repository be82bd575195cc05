#pragma once

// The one object through which the rest of the program uses the database: absolute and relative moves,
// identifier-only lookups, and full fetches whose arrays a run copies when it takes its data.

#include "database/DatabaseReader.h"

#include <optional>
#include <string>
#include <vector>

namespace velmarine {

// Which array of the last fetch GetVals hands out.
enum class ValType : int { Wavelengths = 0, Values = 1, Noise = 2, Raws = 3 };

class Database {
public:
    explicit Database(Prompt& prompt);

    // Opens a database (closing the one before); false when it was not opened (the reader shows any message).
    bool open(const std::string& what);

    // Moves to a dataset and returns its identifier; nullopt when there is no database or no row can be read.
    // absolute > 0 is a move relative to the current dataset, clamped to the ends like any move.
    // idOnly leaves the arrays of the last fetch alone and the fetch invalid.
    std::optional<std::string> GetDataset(int absolute = 0, int skip = 0, bool idOnly = false);

    // A copy of one array of the last full fetch (fetching the current dataset first when none is valid).
    // The arrays hold one element more than the count (a trailing 0); users go by NVals and NRaws.
    // nullopt when no dataset could be fetched or valType is not one of the four.
    std::optional<std::vector<float>> GetVals(int valType);

    // Values and raw values per dataset of the last full fetch; nullopt while no full fetch is valid.
    std::optional<int> NVals() const;
    std::optional<int> NRaws() const;

    DatabaseReader& reader() { return bdf_; }
    const DatabaseReader& reader() const { return bdf_; }

private:
    DatabaseReader bdf_;
    std::vector<float> wavelengths_, values_, noise_, raws_;
    int nVals_ = 0;
    int rawCount_ = 0;
    bool dataValid_ = false;
};

}  // namespace velmarine
