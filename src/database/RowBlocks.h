#pragma once

// Reading a database's rows in large blocks, for the scans that visit every dataset (the overview's figures,
// the search by identifier): few system calls, bounded memory, and a stop between blocks.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

namespace velmarine {

enum class ScanEnd { Finished, Stopped, Failed };

// The bytes of `rows` datasets from position `first` (1-based), rows × kRowBytes, valid during the call.
using RowBlockConsumer = std::function<void(int first, int rows, const std::byte* bytes)>;

// Hands datasets 1..datasetCount of the database at `path` (rows from `dataOffset`, as an open reader found
// them) to `consume`, blockRows at a time. Rows the file is too short to hold read as zeros, as they do through
// the reader. A stop request ends the scan before the next block; on a failure `error` gets the system's reason.
ScanEnd readRowBlocks(const std::string& path, std::int64_t dataOffset, int datasetCount, int blockRows,
                      const RowBlockConsumer& consume, const std::stop_token& stop, std::string& error);

}  // namespace velmarine
