#pragma once

// The figures the database overview keeps for each dataset, and the scan that computes them: every row read once,
// in large blocks, converted and clamped exactly as a fetch hands its values out.

#include "database/RowBlocks.h"

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>
#include <string>

namespace velmarine {

// Five floats per dataset, so that a million datasets take 20 MB. The four values are over the channel values
// that did not have to be clamped: a clamped value (an overflow, an infinity, a NaN) says nothing of the
// spectrum's level, and one of them would swamp a mean; the overflow count tells of them instead. A figure with
// no such value is NaN.
struct DatasetFigures {
    float geMean = 0;      // mean of the Ge channels (0-31)
    float inGaAsMean = 0;  // mean of the InGaAs channels (32-63)
    float minimum = 0;     // of the 64 channel values
    float maximum = 0;
    float overflows = 0;  // values of the whole row that had to be clamped (as the fetch's warning counts them)
};

// True for a value a fetch hands out unchanged: within ±kClampLimit (so not an infinity or a NaN).
bool withinClampLimit(float value);

// The figures of one row of kValuesPerRow values as converted (before clamping), given how many the clamping
// replaced.
DatasetFigures figuresOfRow(std::span<const float> convertedRow, int overflows);

// Datasets handed to the consumer of a scan, a block at a time. The spans are valid during the call only.
struct ScannedBlock {
    int first = 1;                              // position of the first dataset (1-based)
    std::span<const DatasetFigures> figures;    // one per dataset
    std::span<const std::int64_t> identifiers;  // one per dataset
    std::span<const float> channels;            // kChannels channel values per dataset, NaN where clamped
};

struct ScanOutcome {
    ScanEnd end = ScanEnd::Finished;
    int scanned = 0;    // datasets handed to the consumer
    std::string error;  // the system's reason when the file could not be opened or read
};

// About 256 KiB per read: few reads, and each block is converted while it is still in the cache.
inline constexpr int kScanBlockRows = 224;

// Reads datasets 1..datasetCount of the database at `path` whose rows start at `dataOffset` (both as an open
// reader found them), handing each block to `consume`. Rows the file is too short to hold read as zeros, as
// they do through the reader. A stop request ends the scan after the block being read.
ScanOutcome scanFigures(const std::string& path, std::int64_t dataOffset, int datasetCount,
                        const std::function<void(const ScannedBlock&)>& consume, const std::stop_token& stop = {},
                        int blockRows = kScanBlockRows);

}  // namespace velmarine
