#include "model/DatabaseOverview.h"

#include "database/BinDataFile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace velmarine {

DatabaseOverview::DatabaseOverview(int datasetCount, int heatBins)
    : datasetCount_(std::max(0, datasetCount)), heatBins_(std::clamp(heatBins, 1, std::max(1, datasetCount_))),
      figures_(static_cast<std::size_t>(datasetCount_)), heat_(static_cast<std::size_t>(heatBins_))
{
}

std::span<const DatasetFigures> DatabaseOverview::figures() const
{
    return std::span(figures_).first(static_cast<std::size_t>(datasetsDone()));
}

int DatabaseOverview::heatBinOf(int position) const
{
    return static_cast<int>(static_cast<std::int64_t>(position - 1) * heatBins_ / std::max(1, datasetCount_));
}

PositionRange DatabaseOverview::heatBinRange(int bin) const
{
    // The first dataset of bin b is the smallest p with (p - 1) × bins / count >= b.
    const auto firstOf = [this](std::int64_t b) {
        return static_cast<int>((b * datasetCount_ + heatBins_ - 1) / heatBins_) + 1;
    };
    return {firstOf(bin), firstOf(static_cast<std::int64_t>(bin) + 1) - 1};
}

HeatCell DatabaseOverview::heatCell(int bin, int channel) const
{
    const HeatBin& cells = heat_[static_cast<std::size_t>(bin)];
    const auto c = static_cast<std::size_t>(channel);
    if (cells.count[c] == 0) {
        return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(), 0, 0};
    }
    return {cells.minimum[c], cells.maximum[c], cells.sum[c], cells.count[c]};
}

void DatabaseOverview::add(const ScannedBlock& block)
{
    const int done = datasetsDone_.load(std::memory_order_relaxed);
    const auto count = static_cast<int>(block.figures.size());
    if (block.first != done + 1 || done + count > datasetCount_) {
        throw std::logic_error("overview blocks must come in order and within the database");
    }
    std::copy(block.figures.begin(), block.figures.end(), figures_.begin() + done);
    int binsDone = heatBinsDone_.load(std::memory_order_relaxed);
    for (int i = 0; i < count; ++i) {
        const int position = block.first + i;
        const int bin = heatBinOf(position);
        const PositionRange range = heatBinRange(bin);
        HeatBin& cells = heat_[static_cast<std::size_t>(bin)];
        const float* values = block.channels.data() + static_cast<std::size_t>(i) * kChannels;
        if (position == range.first) {
            cells.minimum.fill(std::numeric_limits<float>::infinity());
            cells.maximum.fill(-std::numeric_limits<float>::infinity());
            cells.sum.fill(0);
            cells.count.fill(0);
        }
        if (block.figures[static_cast<std::size_t>(i)].overflows == 0) {
            // No value left out (NaN): the common case, without a test per value.
            for (std::size_t c = 0; c < kChannels; ++c) {
                const float value = values[c];
                cells.minimum[c] = value < cells.minimum[c] ? value : cells.minimum[c];
                cells.maximum[c] = value > cells.maximum[c] ? value : cells.maximum[c];
                cells.sum[c] += static_cast<double>(value);
                ++cells.count[c];
            }
        } else {
            for (std::size_t c = 0; c < kChannels; ++c) {
                const float value = values[c];
                if (!std::isnan(value)) {
                    cells.minimum[c] = std::min(cells.minimum[c], value);
                    cells.maximum[c] = std::max(cells.maximum[c], value);
                    cells.sum[c] += static_cast<double>(value);
                    ++cells.count[c];
                }
            }
        }
        if (position == range.last) {
            binsDone = bin + 1;
        }
    }
    datasetsDone_.store(done + count, std::memory_order_release);
    heatBinsDone_.store(binsDone, std::memory_order_release);
}

}  // namespace velmarine
