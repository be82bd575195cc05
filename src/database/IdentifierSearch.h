#pragma once

// Finding datasets by identifier: a scan of the identifiers alone (the first two values of each row), read in
// large blocks, for a database of any size. Safe to run on a worker thread: it opens the file on its own.

#include "database/RowBlocks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {

// The identifier a user typed, read as the program shows identifiers: a whole number in decimal, with an
// optional sign; blanks and line ends around it are ignored, and leading zeros allowed since they name the same
// number. nullopt for any other text, which no dataset can have.
std::optional<std::int64_t> parseIdentifier(std::string_view text);

struct IdentifierMatches {
    ScanEnd end = ScanEnd::Finished;
    std::vector<int> positions;  // 1-based, ascending; those found before a stop or a failure
    std::string error;           // the system's reason when the file could not be opened or read
};

// Called after each block (about a thousand datasets) with the number of datasets scanned so far, on the
// scanning thread; a window passes it on at its own pace.
using ScanProgress = std::function<void(int scanned)>;

// The positions of datasets 1..datasetCount of the database at `path` (rows from `dataOffset`, as an open
// reader found them) whose identifier is `id`. Rows the file is too short to hold read as zeros, as they do
// through the reader. A stop request ends the scan before the next block.
IdentifierMatches findIdentifier(const std::string& path, std::int64_t dataOffset, int datasetCount, std::int64_t id,
                                 const ScanProgress& progress = {}, const std::stop_token& stop = {});

}  // namespace velmarine
