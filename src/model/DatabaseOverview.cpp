/*
 * Accumulates a scan's per-dataset figures and a binned heat map as blocks arrive. add copies each
 * block's figures into place and finds each dataset's heat bin. It resets a bin's extremes, sums
 * and missing counts when the bin's first dataset arrives, then folds in the channel values: the
 * vector addValues path when the dataset has no overflows, a per-value NaN test otherwise. Only
 * after a whole block is folded in are the done counts stored with release ordering, so readers
 * loading them with acquire see finished data.
 */
#include "model/DatabaseOverview.h"

#include "database/DatasetRow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace velmarine {

namespace {

// One dataset's 64 channel values (none NaN) into a bin's extremes and sums.
void addValues(const float* values, float* minimum, float* maximum, double* sum)
{
#if defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12)
    // Four channels at a time with the compiler's 16-byte vector types (SSE2 on any x86-64, NEON on ARM),
    // whatever the optimiser's cost model.
    using F32x4 = float __attribute__((vector_size(16)));
    using F32x2 = float __attribute__((vector_size(8)));
    using D64x2 = double __attribute__((vector_size(16)));
    for (std::size_t c = 0; c < kChannels; c += 4) {
        F32x4 v, low, high;
        std::memcpy(&v, values + c, sizeof v);
        std::memcpy(&low, minimum + c, sizeof low);
        std::memcpy(&high, maximum + c, sizeof high);
        // Lane-wise select keeps the smaller value per channel; because the values hold no NaN,
        // each comparison has a definite result.
        low = v < low ? v : low;
        high = v > high ? v : high;
        std::memcpy(minimum + c, &low, sizeof low);
        std::memcpy(maximum + c, &high, sizeof high);
        // Sums are doubles, so the four floats are widened two at a time into two-lane double
        // vectors of the same 16 bytes.
        for (std::size_t pair = 0; pair < 4; pair += 2) {
            F32x2 narrow;
            std::memcpy(&narrow, values + c + pair, sizeof narrow);
            D64x2 total;
            std::memcpy(&total, sum + c + pair, sizeof total);
            total += __builtin_convertvector(narrow, D64x2);
            std::memcpy(sum + c + pair, &total, sizeof total);
        }
    }
#else
    for (std::size_t c = 0; c < kChannels; ++c) {
        minimum[c] = std::min(minimum[c], values[c]);
        maximum[c] = std::max(maximum[c], values[c]);
        sum[c] += static_cast<double>(values[c]);
    }
#endif
}

}  // namespace

// A negative count becomes 0 and the bin count is clamped to 1..max(1, count), so no bin is empty
// when there are datasets; e.g. 10 datasets with 2048 requested bins give 10 bins of one dataset
// each.
DatabaseOverview::DatabaseOverview(int datasetCount, int heatBins)
    : datasetCount_(std::max(0, datasetCount)), heatBins_(std::clamp(heatBins, 1, std::max(1, datasetCount_))),
      figures_(static_cast<std::size_t>(datasetCount_)), heat_(static_cast<std::size_t>(heatBins_))
{
}

std::span<const DatasetFigures> DatabaseOverview::figures() const
{
    // Only the published prefix is exposed, since later slots may still be written by add.
    return std::span(figures_).first(static_cast<std::size_t>(datasetsDone()));
}

int DatabaseOverview::heatBinOf(int position) const
{
    // Scales position - 1 into 0..heatBins - 1 in 64 bits so the product cannot overflow; e.g. 10
    // datasets in 4 bins: position 3 gives 2×4/10 = 0, position 4 gives 3×4/10 = 1.
    return static_cast<int>(static_cast<std::int64_t>(position - 1) * heatBins_ / std::max(1, datasetCount_));
}

PositionRange DatabaseOverview::heatBinRange(int bin) const
{
    // The first dataset of bin b is the smallest p with (p - 1) × bins / count >= b.
    const auto firstOf = [this](std::int64_t b) {
        // Ceiling of b × count / bins, plus 1 for 1-based positions; with 10 datasets in 4 bins,
        // bin 1 starts at (10+3)/4 + 1 = 4 and ends at (20+3)/4 + 1 - 1 = 5, matching heatBinOf.
        return static_cast<int>((b * datasetCount_ + heatBins_ - 1) / heatBins_) + 1;
    };
    return {firstOf(bin), firstOf(static_cast<std::int64_t>(bin) + 1) - 1};
}

HeatCell DatabaseOverview::heatCell(int bin, int channel) const
{
    const HeatBin& cells = heat_[static_cast<std::size_t>(bin)];
    const auto c = static_cast<std::size_t>(channel);
    // The channel's counted values are the bin's datasets minus those left out as NaN in that
    // channel.
    const std::int64_t count = heatBinRange(bin).size() - cells.missing[c];
    // With no value counted the stored extremes are still ±infinity from the reset, so NaN
    // extremes are returned instead.
    if (count == 0) {
        return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), 0, 0};
    }
    return {cells.minimum[c], cells.maximum[c], cells.sum[c], count};
}

void DatabaseOverview::add(const ScannedBlock& block)
{
    const int done = datasetsDone_.load(std::memory_order_relaxed);
    const auto count = static_cast<int>(block.figures.size());
    // Rejects a block that does not start right after the last published dataset or that runs past
    // the database, so figures_ and bins are only ever written in order.
    if (block.first != done + 1 || done + count > datasetCount_) {
        throw std::logic_error("overview blocks must come in order and within the database");
    }
    std::copy(block.figures.begin(), block.figures.end(), figures_.begin() + done);
    // Starts from the published bin count and advances only when a bin's last dataset is folded
    // in, so a bin split across two blocks stays unpublished until the second.
    int binsDone = heatBinsDone_.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        const int position = block.first + i;
        const int bin = heatBinOf(position);
        const PositionRange range = heatBinRange(bin);
        HeatBin& cells = heat_[static_cast<std::size_t>(bin)];
        const float* values = block.channels.data() + static_cast<std::size_t>(i) * kChannels;
        // Blocks arrive in order, so every bin is entered first at its first dataset, where its
        // cells are reset.
        if (position == range.first) {
            cells.minimum.fill(std::numeric_limits<float>::infinity());
            cells.maximum.fill(-std::numeric_limits<float>::infinity());
            cells.sum.fill(0);
            cells.missing.fill(0);
        }
        if (block.figures[static_cast<std::size_t>(i)].overflows == 0) {
            // No value left out (NaN): the common case, without a test per value.
            addValues(values, cells.minimum.data(), cells.maximum.data(), cells.sum.data());
        } else {
            // A NaN counts as missing and stays out of the extremes and sums, lowering heatCell's
            // count for that channel by one.
            for (std::size_t c = 0; c < kChannels; ++c) {
                const float value = values[c];
                if (std::isnan(value)) {
                    ++cells.missing[c];
                } else {
                    cells.minimum[c] = std::min(cells.minimum[c], value);
                    cells.maximum[c] = std::max(cells.maximum[c], value);
                    cells.sum[c] += static_cast<double>(value);
                }
            }
        }
        if (position == range.last) {
            binsDone = bin + 1;
        }
    }
    // Both stores follow every write above; datasets are published before bins.
    datasetsDone_.store(done + count, std::memory_order_release);
    heatBinsDone_.store(binsDone, std::memory_order_release);
}

}  // namespace velmarine
