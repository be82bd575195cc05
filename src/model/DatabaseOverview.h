#pragma once

// The overview of a whole database while a scan fills it: five floats of figures per dataset and a heat map kept
// in a fixed number of position bins × 64 channels, so memory stays bounded whatever the database's size.
// One thread adds blocks in position order; any thread may read what is done so far: a dataset or bin counted as
// done is never written again, and the counts are published with release/acquire ordering.

#include "database/DatasetRow.h"
#include "database/FigureScan.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace velmarine {

inline constexpr int kHeatBins = 2048;

// One channel of one heat-map bin: the extremes, sum and count of its datasets' values (clamped ones left out,
// as in the figures); NaN extremes while the count is 0.
struct HeatCell {
    float minimum = 0;
    float maximum = 0;
    double sum = 0;
    std::int64_t count = 0;
};

// Datasets first..last (1-based, both included).
struct PositionRange {
    int first = 1;
    int last = 1;
    int size() const { return last - first + 1; }
    friend bool operator==(const PositionRange&, const PositionRange&) = default;
};

class DatabaseOverview {
public:
    explicit DatabaseOverview(int datasetCount, int heatBins = kHeatBins);

    // The writer's side: the next block of a scan (blocks come in position order, from dataset 1).
    void add(const ScannedBlock& block);

    // The readers' side.
    int datasetCount() const { return datasetCount_; }
    int datasetsDone() const { return datasetsDone_.load(std::memory_order_acquire); }
    bool complete() const { return datasetsDone() == datasetCount_; }
    // The figures of datasets 1..datasetsDone() (index = position - 1).
    std::span<const DatasetFigures> figures() const;

    int heatBins() const { return heatBins_; }
    int heatBinsDone() const { return heatBinsDone_.load(std::memory_order_acquire); }
    // The bin holding a dataset, and the datasets a bin holds.
    int heatBinOf(int position) const;
    PositionRange heatBinRange(int bin) const;
    // Channel `channel` of bin `bin`; only for bins below heatBinsDone().
    HeatCell heatCell(int bin, int channel) const;

private:
    int datasetCount_;
    int heatBins_;
    std::vector<DatasetFigures> figures_;
    // Channel by channel, so that adding a dataset is one pass over each array.
    struct HeatBin {
        std::array<float, kChannels> minimum;
        std::array<float, kChannels> maximum;
        std::array<double, kChannels> sum;
        std::array<std::int32_t, kChannels> missing;  // datasets whose value was left out
    };
    std::vector<HeatBin> heat_;
    std::atomic<int> datasetsDone_{0};
    std::atomic<int> heatBinsDone_{0};
};

}  // namespace velmarine
