/*
 * Walks the datasets in order, one block of rows per read into a single reused buffer, and hands
 * each block to the consumer. It opens its own file handle, which is closed on return.
 */
#include "database/RowBlocks.h"

#include "database/DatabaseReader.h"
#include "database/RandomAccessFile.h"

#include <algorithm>
#include <span>
#include <vector>

namespace velmarine {

ScanEnd readRowBlocks(const std::string& path, std::int64_t dataOffset, int datasetCount, int blockRows,
                      const RowBlockConsumer& consume, const std::stop_token& stop, std::string& error)
{
    RandomAccessFile file;
    if (!file.open(path, error)) {
        return ScanEnd::Failed;
    }
    // At least one row per block, so a zero or negative count cannot stall the loop.
    blockRows = std::max(1, blockRows);
    std::vector<std::byte> bytes(static_cast<std::size_t>(blockRows * kRowBytes));
    for (int first = 1; first <= datasetCount; first += blockRows) {
        if (stop.stop_requested()) {
            return ScanEnd::Stopped;
        }
        // With 2000 datasets and 900 per block, blocks start at 1, 901 and 1801, the last holding
        // 200 rows.
        const int rows = std::min(blockRows, datasetCount - first + 1);
        const auto size = static_cast<std::size_t>(rows * kRowBytes);
        const auto got = file.readAt(dataOffset + (first - 1) * kRowBytes, std::span(bytes.data(), size), error);
        if (!got) {
            return ScanEnd::Failed;
        }
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(*got), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                  std::byte{0});
        consume(first, rows, bytes.data());
    }
    return ScanEnd::Finished;
}

}  // namespace velmarine
