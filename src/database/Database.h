#pragma once

// The one object through which the rest of the program uses the database: absolute and relative moves,
// identifier-only lookups, and reads that hand a whole dataset out as a value.

#include "database/DatabaseReader.h"
#include "database/DatasetRow.h"

#include <optional>
#include <string>

namespace velmarine {

// A position that keeps the dataset current (dataset 1 when none is): read(kCurrentDataset) reads the dataset
// navigation shows.
inline constexpr int kCurrentDataset = 0;

class Database {
public:
    explicit Database(Prompt& prompt);

    // Opens a database (closing the one before); false when it was not opened (the reader shows any message).
    bool open(const std::string& what);

    // Moves to dataset `position`, clamped to the ends like any move; a position below 1 keeps the current
    // dataset (dataset 1 when none is current). The position reached; nullopt when there is no database or no
    // row can be read.
    std::optional<int> moveTo(int position);
    // Moves by `skip` datasets from the current one (dataset 1 when none is current), clamped to the ends.
    std::optional<int> moveBy(int skip);

    // moveTo, then the identifier of the dataset reached.
    std::optional<std::string> idAt(int position);
    // moveTo, then the whole dataset, warning through the prompt when values had to be clamped.
    std::optional<DatasetRow> read(int position);

    DatabaseReader& reader() { return reader_; }
    const DatabaseReader& reader() const { return reader_; }

private:
    DatabaseReader reader_;
};

}  // namespace velmarine
